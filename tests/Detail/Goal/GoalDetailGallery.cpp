#include "GoalFixture.h"

#include "Detail/Support/OpenedPopover.h"
#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/Detail/Goal/GoalDetail.h"
#include "Veyrune/Detail/Sections/AccountabilitySection.h"
#include "Veyrune/Detail/Sections/Popover.h"
#include "Veyrune/Detail/Sections/TitleEditorSheet.h"
#include "Veyrune/Detail/Sections/UnitAmountSheet.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>

namespace {

const GalleryRegistration goalDetail { { QStringLiteral("goal-detail"), QSize(860, 2580),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(QUuid::createUuid());
        // The status option and the level cards glow.
        ui.theme().setInFocusEnabled(true, ThemeManager::Write::PublishOnly);
        LocalGoal* goal = GoalFixture::full(ui.context());
        return std::make_unique<GoalDetail>(ui.env(), goal->localId(), GoalFixture::partners());
    } } };

const GalleryRegistration accountabilityRoles { { QStringLiteral("goal-accountability-roles"),
    QSize(460, 380), [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        return std::unique_ptr<QWidget>(AccountabilitySection::rolesSheet(PartnerWords::goal(), nullptr));
    } } };

const GalleryRegistration titleEditor { { QStringLiteral("goal-title-editor"), QSize(460, 220),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        return std::make_unique<TitleEditorSheet>(TitleEditorSheet::Look { QStringLiteral("Edit Goal Title"),
                                                      QStringLiteral("Goal Title"), true, 16 },
            QStringLiteral("Run a marathon"), [](const QString&) { return true; });
    } } };

// A custom unit with an amount typed: the Log button names both.
const GalleryRegistration unitAmount { { QStringLiteral("goal-unit-amount"), QSize(460, 300),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto sheet = std::make_unique<UnitAmountSheet>(QStringLiteral("pages"), ui.theme());
        sheet->findChild<QLineEdit*>(QStringLiteral("amountField"))->setText(QStringLiteral("3"));
        return sheet;
    } } };

// The time-of-day popover with Custom chosen, so its window editor shows,
// drawn in place of its window.
const GalleryRegistration timeOfDay { { QStringLiteral("goal-time-of-day-popover"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        LocalGoal* goal = GoalFixture::full(ui.context());
        GoalDetail screen(ui.env(), goal->localId(), GoalFixture::partners());
        screen.findChild<QAbstractButton*>(QStringLiteral("timeOfDayButton"))->click();
        screen.findChild<QAbstractButton*>(QStringLiteral("timeOfDay_custom"))->click();
        auto* popover = screen.findChild<Popover*>(QStringLiteral("Time of Day"));
        std::unique_ptr<QWidget> shown(popover);
        shown->setParent(nullptr);
        shown->setWindowFlags(Qt::Widget);
        return shown;
    } } };

// The window layout choices of the goal's app, its layout chosen, drawn in
// place of their window.
const GalleryRegistration windowLayout { { QStringLiteral("goal-window-layout-popover"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        LocalGoal* goal = GoalFixture::full(ui.context());
        goal->goalApps().first()->setWindowLayout(QStringLiteral("previous"));
        GoalDetail screen(ui.env(), goal->localId(), GoalFixture::partners());
        screen.findChild<QAbstractButton*>(QStringLiteral("layoutButton"))->click();
        std::unique_ptr<QWidget> shown(screen.findChild<Popover*>(QStringLiteral("windowLayoutMenu")));
        shown->setParent(nullptr);
        shown->setWindowFlags(Qt::Widget);
        return shown;
    } } };

// The category menu as its button opens it: the linked category over every
// category of the store, drawn in place of its window.
const GalleryRegistration categoryMenu { { QStringLiteral("goal-category-menu"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        LocalGoal* goal = GoalFixture::full(ui.context());
        ui.context().create<LocalCategory>(
            QUuid::createUuid(), QStringLiteral("Travel"), QStringLiteral("#007AFF"), std::nullopt);
        (void)ui.context().save();
        return openedPopover(new GoalDetail(ui.env(), goal->localId(), GoalFixture::partners()),
            QStringLiteral("categoryMenuButton"), QStringLiteral("Category menu"));
    } } };

} // namespace

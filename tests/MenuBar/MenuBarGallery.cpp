#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/MenuBar/MenuBarDropdown.h"
#include "Veyrune/MenuBar/State/MenuBarState.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/DialogPrompter.h"

#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// The dropdown over a state of its own, as the tray's popup shows it.
class DropdownStage : public QWidget
{
public:
    explicit DropdownStage(UiEnvironment& ui)
        : state(
            StoreWrite(ui.env(), QStringLiteral("[MenuBar]"), AfterSave::Sync), ui.timers, ui.notifications())
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new MenuBarDropdown(state, ui.prompter, true, this));
    }

    MenuBarState state;
};

// A goal scheduled around the pinned 09:30, tracked in minutes or counted in pages.
void scheduleGoal(UiEnvironment& ui, const QString& unit, std::optional<QString> customUnit)
{
    auto* goal = ui.context().create<LocalGoal>(
        QUuid::createUuid(), QStringLiteral("Write the quarterly report"), std::nullopt);
    goal->setTargetDurationValue(60);
    goal->setTargetDurationUnit(unit);
    goal->setTargetDurationCustomUnit(customUnit);
    const QDateTime now = Clock::now();
    ui.context().create<LocalTimeBlock>(QUuid::createUuid(), goal->localId(), QStringLiteral("goal"),
        now.addSecs(-1800), now.addSecs(1800), 1, 1, now, false);
    (void)ui.context().save();
}

// The goal in minutes, its timer running for 25 minutes.
std::unique_ptr<QWidget> timedGoal(UiEnvironment& ui)
{
    scheduleGoal(ui, QStringLiteral("minutes"), std::nullopt);
    auto stage = std::make_unique<DropdownStage>(ui);
    const auto goals = ui.context().fetch<LocalGoal>().value();
    ui.timers.setTimedItem(goals.first()->localId());
    ui.timers.setRunning(TimerState::Working, 25 * 60 + 7);
    return stage;
}

const GalleryRegistration timerRunning { { QStringLiteral("menubar-card-timer"), QSize(), timedGoal } };

const GalleryRegistration customUnit { { QStringLiteral("menubar-card-custom-unit"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        scheduleGoal(ui, QStringLiteral("custom"), QStringLiteral("page"));
        return std::make_unique<DropdownStage>(ui);
    } } };

// A count of pages whose session could not be stored: the card says so
// under its buttons and the goal stays open. The dropdown builds its card
// again whenever it is shown, so the count is entered once it is on screen.
const GalleryRegistration saveFailed { { QStringLiteral("menubar-card-save-failed"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        scheduleGoal(ui, QStringLiteral("custom"), QStringLiteral("page"));
        ui.timers.sessionRefusal = StoreWrite::failureText(QStringLiteral("the disk is full"));
        return std::make_unique<DropdownStage>(ui);
    },
    [](const QWidget& shown) {
        const auto* dropdown = shown.findChild<MenuBarDropdown*>();
        if (!dropdown)
            return false;
        if (dropdown->errorText().isEmpty()) {
            Ui::typeInto(shown, QStringLiteral("customUnitField"), QStringLiteral("3"));
            Ui::click(shown, QStringLiteral("customUnitCompleteButton"));
        }
        return !dropdown->errorText().isEmpty();
    } } };

// A goal without a duration target: nothing to time, so the card offers its completion.
const GalleryRegistration notTracked { { QStringLiteral("menubar-card-not-tracked"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        scheduleGoal(ui, QStringLiteral("custom"), std::nullopt);
        return std::make_unique<DropdownStage>(ui);
    } } };

// The question after the goal's timer was stopped from the card.
const GalleryRegistration askComplete { { QStringLiteral("menubar-card-ask-complete"), QSize(), timedGoal,
    [](const QWidget& shown) {
        if (shown.findChild<QWidget*>(QStringLiteral("notYetButton")))
            return true;
        Ui::click(shown, QStringLiteral("timerButton"));
        return false;
    } } };

// An odyssey's block around 09:30: the card draws it as a map and offers its end.
const GalleryRegistration odyssey { { QStringLiteral("menubar-card-odyssey"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto* trip = ui.context().create<LocalOdyssey>(
            QUuid::createUuid(), QStringLiteral("Walk the Alps"), std::nullopt);
        const QDateTime now = Clock::now();
        ui.context().create<LocalTimeBlock>(QUuid::createUuid(), trip->localId(), QStringLiteral("odyssey"),
            now.addSecs(-1800), now.addSecs(1800), 1, 1, now, false);
        (void)ui.context().save();
        return std::make_unique<DropdownStage>(ui);
    } } };

// A title longer than two lines: two whole lines, the second cut with an ellipsis.
const GalleryRegistration longTitle { { QStringLiteral("menubar-card-long-title"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto* goal = ui.context().create<LocalGoal>(QUuid::createUuid(),
            QStringLiteral("Write the quarterly report for the board and the investors, with every figure "
                           "checked twice by the auditors"),
            std::nullopt);
        const QDateTime now = Clock::now();
        ui.context().create<LocalTimeBlock>(QUuid::createUuid(), goal->localId(), QStringLiteral("goal"),
            now.addSecs(-1800), now.addSecs(1800), 1, 1, now, false);
        (void)ui.context().save();
        return std::make_unique<DropdownStage>(ui);
    } } };

const GalleryRegistration nothingScheduled { { QStringLiteral("menubar-empty"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<DropdownStage>(ui); } } };

// The question "Make Me Productive" asks when nothing fits, as the desktop's dialog shows it.
const GalleryRegistration noFit { { QStringLiteral("menubar-no-fit"), QSize(),
    [](UiEnvironment&) -> std::unique_ptr<QWidget> {
        std::unique_ptr<QWidget> box(DialogPrompter::questionBox(nullptr, MenuBarDropdown::noFitQuestion(3)));
        box->setWindowFlags(Qt::Widget);
        return box;
    } } };

} // namespace

#include "Detail/Support/OpenedPopover.h"
#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Reminder/ReminderDetail.h"
#include "Veyrune/Models/FamilyRows.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"

namespace {

// A weekly reminder with a description, a priority, a category, a tag and a
// booking link.
QUuid weeklyReminder(ModelContext& context)
{
    auto* reminder = context.create<LocalReminder>(QUuid::createUuid(), QStringLiteral("Water the plants"),
        UiTest::now().addDays(1), QStringLiteral("The ferns by the window need more than the cactus."),
        QStringLiteral("https://garden.example.org/schedule"));
    reminder->setPriority(7);
    reminder->setRepeatsEnabled(true);
    reminder->setRepeatsCount(1);
    reminder->setRepeatsPer(QStringLiteral("weekly"));
    reminder->setRepeatsMode(QStringLiteral("every"));
    reminder->setRepeatsWeekdays(QStringLiteral("2,5"));
    reminder->setRepeatsEndType(QStringLiteral("never"));
    auto* home = context.create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Home"), QStringLiteral("#34C759"), std::nullopt);
    auto* weekly = context.create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("weekly"), std::nullopt, std::nullopt, std::nullopt);
    FamilyRows::makeLink<LocalReminderCategory>(
        context, reminder->localId(), home->localId(), QUuid(), std::nullopt);
    reminder->setCategoryId(home->localId());
    reminder->setCategoryName(home->name());
    FamilyRows::makeLink<LocalReminderTag>(
        context, reminder->localId(), weekly->localId(), QUuid(), std::nullopt);
    std::ignore = context.save();
    return reminder->localId();
}

const GalleryRegistration reminderDetail { { QStringLiteral("reminder-detail"), QSize(760, 1300),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(QUuid::createUuid());
        return std::make_unique<ReminderDetail>(ui.env(), weeklyReminder(ui.context()));
    } } };

// A manager as its button opens it: the reminder's own entries over every
// entry of the store, drawn in place of its window.
std::unique_ptr<QWidget> openedMenu(UiEnvironment& ui, const QString& button, const QString& menuName)
{
    ui.signInOffline(QUuid::createUuid());
    const QUuid reminder = weeklyReminder(ui.context());
    ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Garden"), QStringLiteral("#FF9500"), std::nullopt);
    ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("outdoors"), std::nullopt, std::nullopt, std::nullopt);
    std::ignore = ui.context().save();
    return openedPopover(new ReminderDetail(ui.env(), reminder), button, menuName);
}

const GalleryRegistration reminderCategoryMenu { { QStringLiteral("reminder-category-menu"), QSize(),
    [](UiEnvironment& ui) {
        return openedMenu(ui, QStringLiteral("categoryMenuButton"), QStringLiteral("Category menu"));
    } } };

const GalleryRegistration reminderTagMenu { { QStringLiteral("reminder-tag-menu"), QSize(),
    [](UiEnvironment& ui) {
        return openedMenu(ui, QStringLiteral("tagMenuButton"), QStringLiteral("Manage Tags"));
    } } };

// The due moment's popover as its chip opens it: the quick picks, the calendar
// and the time, both in the theme's accent.
const GalleryRegistration reminderDatePopover { { QStringLiteral("reminder-date-popover"), QSize(),
    [](UiEnvironment& ui) {
        ui.signInOffline(QUuid::createUuid());
        ui.theme().setTheme(VeyruneTheme::Ocean, ThemeManager::Write::PublishOnly);
        return openedPopover(new ReminderDetail(ui.env(), weeklyReminder(ui.context())),
            QStringLiteral("dateTimeButton"), QStringLiteral("Date & Time"));
    } } };

} // namespace

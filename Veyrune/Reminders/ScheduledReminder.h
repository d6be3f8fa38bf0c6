#pragma once

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Notifications/NotificationContent.h"
#include "Veyrune/Platform/Notifications/ToastPresenter.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

// When a reminder's notification is set to go off.
enum class ReminderTrigger {
    // Within a day: the fire date itself; from a day ahead: its minute.
    ExactWithinADay,
    // Always the fire date's minute, but never before now.
    Minute,
};

// What becomes of a reminder armed for a fire date that has passed.
enum class ReminderPassed {
    // Armed from its setting as it was edited: nothing is shown late.
    Withdrawn,
    // Armed again from the store at start-up: shown at once when this
    // computer had armed it for that date and not shown it; one shown
    // already stays on screen, one it never armed is withdrawn.
    ShownOnce,
    // Armed again after a save: one shown for that date stays on screen,
    // any other is withdrawn.
    LeftShown,
    // Armed again at a start that a sync follows: one missed waits for what
    // the sync brings of the account's other computers (one may have rung it).
    HeldForSync,
};

// One reminder as it is scheduled, built from an item and its setting: what
// its notification, its toast and its spoken line say, and when it fires.
struct ScheduledReminder
{
    ItemKind kind = ItemKind::goal;
    QString prefix;
    QUuid itemId;
    bool enabled = false;
    std::optional<QDateTime> fireAt;
    bool hasAlarm = false;
    // The fire date a computer of the account delivered it for.
    std::optional<QDateTime> delivered;
    NotificationContent content;
    QString spoken;
    ReminderTrigger trigger = ReminderTrigger::ExactWithinADay;
    Toast toast;
    ReminderPassed passed = ReminderPassed::Withdrawn;

    QString identifier() const { return prefix + uuidText(itemId); }
    bool deliveredForItsTime() const { return fireAt && delivered == fireAt; }
};

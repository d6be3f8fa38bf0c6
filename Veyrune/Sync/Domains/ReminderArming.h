#pragma once

#include "GoalSyncNotices.h"

#include "Veyrune/Models/ItemKind.h"

#include <QUuid>

// What the screens ask of the local notifications, for every kind that has
// reminders: after one of an item's notification records changed, arm the
// item's reminder from that record as stored (withdrawn while it is off, has
// no fire date or lies in the past); after the item was deleted, withdraw it.
// The notification subsystem implements it beside the goal sync's notices.
class ReminderArming : public GoalSyncNotices
{
public:
    // `recordId` names the kind's notification record (a LocalTaskNotification
    // for a task …); a record or item that is gone arms nothing.
    virtual void armReminder(ItemKind kind, const QUuid& recordId) = 0;
    virtual void withdrawReminder(ItemKind kind, const QUuid& itemId) = 0;
};

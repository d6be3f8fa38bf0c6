#pragma once

#include "SyncNotices.h"

// What the screens ask of the local notifications, for every kind that has
// reminders, beside what the pulls tell them: after one of an item's
// notification records changed, arm the item's reminder from that record as
// stored (withdrawn while it is off, has no fire date or lies in the past);
// after the item was deleted, withdraw it.
class ReminderArming : public SyncNotices
{
public:
    virtual void withdrawReminder(ItemKind kind, const QUuid& itemId) = 0;
};

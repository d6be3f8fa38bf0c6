#pragma once

#include "Veyrune/Sync/Engine/SyncDomain.h"

#include "Veyrune/Backend/ReminderRecords.h"
#include "Veyrune/Backend/SyncReadRecords.h"

#include <optional>

class LocalReminder;

// Reminders and their notification settings in the sync pipeline. The push
// upserts the user's reminders and own settings changed on this device (a
// reminder deleted here goes as its soft delete); the pull takes the
// reminders changed since the lower bound, the server's deletions, and every
// setting of the user. A local change not sent yet is overwritten only by a
// later edit or deletion on the server. Register it after the goal domain.
class ReminderSyncDomain : public SyncDomain
{
public:
    QString name() const override;
    SyncedTables tables() const override;
    std::optional<ItemKind> itemKind() const override { return ItemKind::reminder; }
    QCoro::Task<BackendResult<void>> push(SyncContext& context) override;
    QCoro::Task<Result<void>> pull(SyncContext& context) override;

    // The row a reminder goes up as: every column (null when empty); the
    // recurrence columns only while it repeats, and its unit as one of the
    // five the table takes ("daily" goes as "day").
    static ReminderDTO reminderRow(const LocalReminder& reminder, const QUuid& userId);
    // "Week", "weekly" … as "week"; none for anything else.
    static std::optional<QString> repeatUnit(const std::optional<QString>& unit);

    // Exposed for the tests: how fetched rows land in the store.
    static void applyReminders(
        SyncContext& context, const QList<ReminderDTO>& rows, const QList<DeletedRowDTO>& deletions);
    static void applyReminderNotifications(SyncContext& context, const QList<ReminderNotificationDTO>& rows,
        const QList<DeletedRowDTO>& deletions);
};

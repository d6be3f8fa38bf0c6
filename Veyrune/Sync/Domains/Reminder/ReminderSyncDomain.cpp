#include "ReminderSyncDomain.h"

#include "ReminderTables.h"

#include "Veyrune/Sync/Engine/ApplyLog.h"
#include "Veyrune/Sync/Engine/ApplyRules.h"
#include "Veyrune/Sync/Engine/PulledSaves.h"
#include "Veyrune/Sync/Engine/PushRun.h"
#include "Veyrune/Sync/Engine/RecordFields.h"
#include "Veyrune/Sync/Engine/StoreRows.h"
#include "Veyrune/Sync/Engine/SyncQueries.h"
#include "Veyrune/Sync/Engine/UnsentChanges.h"

#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

using RecordFields::writeColumns;

namespace {

const RecordFields::Renames& reminderRenames()
{
    static const RecordFields::Renames renames { { "description", "desc" } };
    return renames;
}

// Every column of a pulled reminder the local one takes.
const RecordFields::ColumnNames& copiedReminderColumns()
{
    static const RecordFields::ColumnNames set
        = RecordFields::allColumnsBut<ReminderDTO>({ "id", "user_id", "deleted_at" });
    return set;
}

const RecordFields::ColumnNames& copiedNotificationColumns()
{
    static const RecordFields::ColumnNames set
        = RecordFields::allColumnsBut<ReminderNotificationDTO>({ "id", "delivered_fire_at" });
    return set;
}

const RecordFields::Renames& notificationRenames()
{
    static const RecordFields::Renames renames { { "timing", "timingRawValue" } };
    return renames;
}

class ReminderPush : private PushRun
{
public:
    explicit ReminderPush(SyncContext& context)
        : PushRun(context)
        , m_reminders(context.modelContext)
    { }

    QCoro::Task<BackendResult<void>> run()
    {
        const QList<Table<ReminderPush>> tables { &ReminderPush::pushReminders,
            &ReminderPush::pushNotifications };
        co_return co_await runTables(*this, tables);
    }

private:
    QCoro::Task<void> pushReminders()
    {
        const auto changes
            = LocalChanges<LocalReminder>::read(m_context.modelContext, m_context.sweepPendingRows);
        QList<PushRow> rows;
        for (LocalReminder* reminder : std::as_const(changes.rows))
            rows.append(PushStage::rowOf(*reminder,
                ReminderSyncDomain::reminderRow(*reminder, m_context.userId), changes.recordOf(reminder)));
        PushStage stage { ReminderTables::reminders(), QStringLiteral("[Sync] ERROR upserting reminders:") };
        // A refused batch goes again reminder by reminder, each refusal with
        // its own line.
        stage.isolateRowFailures = true;
        stage.reportRowFailure = &reportRefusedReminder;
        co_await pushChanged(stage, changes, rows);
    }

    // "updating" for a reminder the server already holds, "creating" for one
    // it does not (or whose check failed).
    static QCoro::Task<void> reportRefusedReminder(
        SyncContext& context, const PushRow& row, const BackendError& error)
    {
        const auto* reminder = static_cast<const LocalReminder*>(row.model);
        const BackendResult<QList<DeletedRowDTO>> held
            = co_await context.client.from(QStringLiteral("reminders"))
                  .select(QStringLiteral("id"))
                  .eq(QStringLiteral("id"), reminder->localId())
                  .cancelledBy(context.cancel)
                  .decodeRows<DeletedRowDTO>();
        const bool exists = held && !held->isEmpty();
        Log::write(QStringLiteral("[Sync] ERROR %1 reminder '%2': %3")
                       .arg(exists ? QStringLiteral("updating") : QStringLiteral("creating"),
                           reminder->title(), error.description()));
    }

    QCoro::Task<void> pushNotifications()
    {
        const auto changes = LocalChanges<LocalReminderNotification>::read(
            m_context.modelContext, m_context.sweepPendingRows);
        QList<QUuid> reminderIds;
        for (const LocalReminderNotification* notification : std::as_const(changes.rows))
            reminderIds.append(notification->reminderId());
        const QSet<QUuid> reminders = parentsSent(m_reminders, reminderIds);
        QList<PushRow> rows;
        for (LocalReminderNotification* notification : std::as_const(changes.rows)) {
            // Another user's setting is theirs; a setting of a reminder not
            // here (or not on the server) waits for it.
            if (notification->userId() != m_context.userId || !reminders.contains(notification->reminderId()))
                continue;
            rows.append(PushStage::rowOf(*notification,
                RecordFields::readRecord<ReminderNotificationDTO>(*notification, notificationRenames()),
                changes.recordOf(notification)));
        }
        const PushStage stage { ReminderTables::notifications(),
            QStringLiteral("[Sync] ERROR upserting reminder notifications:") };
        co_await pushChanged(stage, changes, rows);
    }

    StoreRows::Lookup<LocalReminder> m_reminders;
};

} // namespace

QString ReminderSyncDomain::name() const
{
    return QStringLiteral("reminders");
}

SyncedTables ReminderSyncDomain::tables() const
{
    return ReminderTables::all();
}

std::optional<QString> ReminderSyncDomain::repeatUnit(const std::optional<QString>& unit)
{
    if (!unit)
        return std::nullopt;
    static const QHash<QString, QString> units {
        { QStringLiteral("hour"), QStringLiteral("hour") },
        { QStringLiteral("hourly"), QStringLiteral("hour") },
        { QStringLiteral("day"), QStringLiteral("day") },
        { QStringLiteral("daily"), QStringLiteral("day") },
        { QStringLiteral("week"), QStringLiteral("week") },
        { QStringLiteral("weekly"), QStringLiteral("week") },
        { QStringLiteral("month"), QStringLiteral("month") },
        { QStringLiteral("monthly"), QStringLiteral("month") },
        { QStringLiteral("year"), QStringLiteral("year") },
        { QStringLiteral("yearly"), QStringLiteral("year") },
    };
    const auto found = units.constFind(unit->trimmed().toLower());
    return found == units.cend() ? std::nullopt : std::optional<QString>(*found);
}

ReminderDTO ReminderSyncDomain::reminderRow(const LocalReminder& reminder, const QUuid& userId)
{
    static const RecordFields::ColumnNames computed { "user_id", "repeats_per" };
    ReminderDTO row = RecordFields::readRecord<ReminderDTO>(reminder, reminderRenames(), computed);
    row.user_id = userId;
    if (!row.repeats_enabled) {
        // Switched off, the recurrence travels as empty: the server's old
        // rule must not come back with the next pull.
        const ReminderDTO empty;
        row.repeats_count = empty.repeats_count;
        row.repeats_mode = empty.repeats_mode;
        row.repeats_weekdays = empty.repeats_weekdays;
        row.repeats_month_days = empty.repeats_month_days;
        row.repeats_ordinal = empty.repeats_ordinal;
        row.repeats_day_type = empty.repeats_day_type;
        row.repeats_months = empty.repeats_months;
        row.repeats_end_type = empty.repeats_end_type;
        row.repeats_end_date = empty.repeats_end_date;
        row.repeats_end_occurrences = empty.repeats_end_occurrences;
        return row;
    }
    row.repeats_per = repeatUnit(reminder.repeatsPer());
    return row;
}

QCoro::Task<BackendResult<void>> ReminderSyncDomain::push(SyncContext& context)
{
    ReminderPush push(context);
    co_return co_await push.run();
}

QCoro::Task<Result<void>> ReminderSyncDomain::pull(SyncContext& context)
{
    // Nothing changed on the server since the watermark: nothing to read.
    if (context.since && !context.changes.mayHaveRows(QLatin1StringView("reminders"))
        && !context.changes.mayHaveRows(QLatin1StringView("reminder_notifications")))
        co_return Result<void> {};
    QueryBuilder reminders
        = SyncQueries::readChanged(context, QStringLiteral("reminders"), QStringLiteral("*"));
    reminders.eq(QStringLiteral("user_id"), context.userId)
        .is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null);
    auto remindersRead = reminders.decodeRows<ReminderDTO>();
    auto reminderDeletionsRead
        = SyncQueries::readDeletionsOf<LocalReminder>(context, QStringLiteral("reminders"));
    QueryBuilder notifications
        = SyncQueries::readChanged(context, QStringLiteral("reminder_notifications"), QStringLiteral("*"));
    notifications.eq(QStringLiteral("user_id"), context.userId)
        .is(QStringLiteral("deleted_at"), PostgrestFilter::IsValue::Null);
    auto notificationsRead = notifications.decodeRows<ReminderNotificationDTO>();
    auto notificationDeletionsRead = SyncQueries::readDeletionsOf<LocalReminderNotification>(
        context, QStringLiteral("reminder_notifications"));

    const BackendResult<QList<ReminderDTO>> pulledReminders
        = SyncQueries::bounded(context, co_await std::move(remindersRead));
    const BackendResult<QList<DeletedRowDTO>> reminderDeletions = co_await std::move(reminderDeletionsRead);
    const BackendResult<QList<ReminderNotificationDTO>> pulledNotifications
        = SyncQueries::bounded(context, co_await std::move(notificationsRead));
    const BackendResult<QList<DeletedRowDTO>> notificationDeletions
        = co_await std::move(notificationDeletionsRead);

    if (pulledReminders)
        applyReminders(
            context, *pulledReminders, reminderDeletions ? *reminderDeletions : QList<DeletedRowDTO> {});
    else if (!pulledReminders.error().isCancelled())
        Log::write(
            QStringLiteral("[Sync] ERROR pulling reminders: ") + pulledReminders.error().description());
    if (pulledNotifications)
        applyReminderNotifications(context, *pulledNotifications,
            notificationDeletions ? *notificationDeletions : QList<DeletedRowDTO> {});
    PulledSaves saves(context.modelContext, QStringLiteral("The pulled reminders"));
    saves.save();
    co_return saves.result();
}

void ReminderSyncDomain::applyReminders(
    SyncContext& context, const QList<ReminderDTO>& rows, const QList<DeletedRowDTO>& deletions)
{
    ModelContext& store = context.modelContext;
    UnrecordedChanges unrecorded(store);
    const auto rules = ApplyRules<LocalReminder, ReminderDTO>::of(
        ReminderTables::reminders(),
        [](const ReminderDTO& row) {
            return std::make_unique<LocalReminder>(
                row.id, row.title, row.target_date, row.description, row.location);
        },
        [](LocalReminder& reminder, const ReminderDTO& row, bool) {
            const std::optional<QString> localUnit = reminder.repeatsPer();
            writeColumns(row, reminder, copiedReminderColumns(), reminderRenames());
            // The editor's own word for the unit ("daily") stays when it means the same.
            if (localUnit && row.repeats_per && repeatUnit(localUnit) == row.repeats_per)
                reminder.setRepeatsPer(localUnit);
            reminder.setPending(false);
        });
    rules.applyTo(store, rows);

    applyRemovals<LocalReminder>(store, ReminderTables::reminders(), deletions);
}

void ReminderSyncDomain::applyReminderNotifications(
    SyncContext& context, const QList<ReminderNotificationDTO>& rows, const QList<DeletedRowDTO>& deletions)
{
    ModelContext& store = context.modelContext;
    UnrecordedChanges unrecorded(store);
    const auto rules = ApplyRules<LocalReminderNotification, ReminderNotificationDTO>::of(
        ReminderTables::notifications(),
        [](const ReminderNotificationDTO& row) {
            return std::make_unique<LocalReminderNotification>(row.id, row.reminder_id, row.user_id,
                row.is_enabled, Timing::fromRawValue(row.timing).value_or(NotificationTiming::atTime),
                row.has_alarm);
        },
        [](LocalReminderNotification& notification, const ReminderNotificationDTO& row, bool created) {
            const QString createdTiming = notification.timingRawValue();
            writeColumns(row, notification, copiedNotificationColumns(), notificationRenames());
            // A new setting takes only a timing it knows; an existing one takes the text as it is.
            if (created)
                notification.setTimingRawValue(createdTiming);
            // A delivery is no edit: the later one stays, whichever row won.
            notification.keepLaterDelivery(row.delivered_fire_at);
            notification.setPending(false);
        });
    rules.applyTo(store, rows);
    applyRemovals<LocalReminderNotification>(store, ReminderTables::notifications(), deletions);
}

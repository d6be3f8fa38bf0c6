#include "StoreAccount.h"
#include "SyncService.h"

#include "Veyrune/Sync/Engine/SyncDomain.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/UnrecordedChanges.h"

#include <QCoreApplication>
#include <QThread>

namespace {

constexpr QStringView Tag = u"[SyncService]";

// The profile and calendar settings that belong to the signed-in user.
// The light or dark look and the 24-hour clock are this computer's, kept
// nowhere else: they stay for whoever signs in next, as the desktop's own
// settings do.
const char* const ProfileKeys[] = {
    "profile.displayName",
    "profile.email",
    "profile.wakeTime",
    "profile.bedTime",
    "profile.timeZoneId",
    "profile.autoDetectTimeZone",
    // Kept, the next account's scheduling tab would upload it over that account's own blocks.
    "profile.unavailableBlocks",
    "profile.unavailableBlockStamps",
    "profile.showTasks",
    "profile.showGoals",
    "profile.showEvents",
    "profile.showAppointments",
    "profile.showOdysseys",
    "profile.showGoalHeader",
    "profile.showGoalDetails",
    "profile.showGoalOrganization",
    "profile.showGoalAccountability",
    "profile.showGoalSteps",
    "profile.enableNaturalLanguageInput",
    "profile.enableAudioReminders",
    "calendar.defaultDashboard",
    "calendar.defaultView",
};

// Every watermark of the sync: the main one and those the time-block,
// timeline-settings and event and appointment note pulls keep; the next user
// must start from nothing.
const char* const OtherWatermarkKeys[]
    = { "lastTimeBlocksSync", "lastTimelineSettingsSync", "lastEventNotesSync", "lastAppointmentNotesSync" };

bool isMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

bool SyncService::serverMayHold(const PersistentModel& row)
{
    ModelContext* store = row.modelContext();
    if (!store)
        return true;
    const Result<bool> unsent = store->isUnsentCreation(row);
    return !unsent || !*unsent;
}

QCoro::Task<PushCensus> SyncService::unsentChanges()
{
    PushCensus census;
    // The rows are the store's account's, whoever is signed in now, or
    // nobody: a session the server ended leaves that account's work here.
    std::optional<QUuid> user = StoreAccount::of(m_context);
    if (!user)
        user = m_client.auth().currentUserId();
    if (!user)
        co_return census;
    SyncContext context { m_context, m_client, m_defaults, *user, std::nullopt, {}, CancellationToken {} };
    // Rows flagged pending without a change record count too, as the first
    // push of a session finds them.
    context.sweepPendingRows = true;
    context.census = &census;
    context.refusals = &m_refusals;
    // A push takes a model it cannot read for one without changes.
    if (const Result<bool> log = m_context.hasRecordedChanges(); !log) {
        Log::line(Tag, Log::Marker::Failed,
            QStringLiteral("The change log could not be read: ") + log.error().message);
        census.countUnreadable();
    }
    for (const EntityDescription* entity : m_context.container().schema().entities()) {
        if (const Result<int> rows = m_context.fetchCount(*entity); !rows) {
            Log::line(Tag, Log::Marker::Failed,
                QStringLiteral("%1 could not be read: %2").arg(entity->name(), rows.error().message));
            census.countUnreadable();
        }
    }
    for (const std::shared_ptr<SyncDomain>& domain : m_registry.domains())
        (void)co_await domain->push(context);
    co_return census;
}

Result<void> SyncService::clearAllLocalData()
{
    Log::line(
        Tag, Log::Marker::Deletion, QStringLiteral("clearAllLocalData() CALLED - attempting batch deletion"));
    if (!isMainThread()) {
        Log::line(Tag, {}, QStringLiteral("ERROR: clearAllLocalData called off main thread"));
        Result<void> outcome = Error { QStringLiteral("The wipe did not run") };
        QMetaObject::invokeMethod(
            this, [this, &outcome] { outcome = clearAllLocalData(); }, Qt::BlockingQueuedConnection);
        return outcome;
    }

    if (isSyncRunningOnStore()) {
        Log::line(Tag, Log::Marker::Failed,
            QStringLiteral("A sync is still running on this store: stop it before wiping"));
        return Error { QStringLiteral("A sync is still running on this store") };
    }
    if (Result<void> wiped = deleteEveryModel(); !wiped) {
        Log::line(Tag, Log::Marker::Warning,
            QStringLiteral("Batch deletion FAILED: %1").arg(wiped.error().message));
        Log::line(Tag, Log::Marker::FullSync, QStringLiteral("Falling back to individual deletion"));
        return clearDataIndividually();
    }
    Log::debug(Tag, Log::Marker::Done, QStringLiteral("Batch deletion succeeded"));
    clearSettingsAfterWipe(QStringLiteral("batch"));
    return {};
}

Result<void> SyncService::clearDataIndividually()
{
    Log::line(Tag, Log::Marker::Deletion, QStringLiteral("clearDataIndividually() started"));
    // Every model is read before anything goes, and every model that cannot
    // be read is named: the report says what is broken, not only that
    // something is. Nothing is deleted unless all of it can be.
    QList<QList<PersistentModel*>> rowsByModel;
    QStringList failed;
    for (const EntityDescription* entity : m_context.container().schema().entities()) {
        Result<QList<PersistentModel*>> objects = m_context.fetchAll(*entity);
        if (objects)
            rowsByModel.append(std::move(objects).value());
        else
            failed.append(QStringLiteral("%1 (%2)").arg(entity->name(), objects.error().message));
    }
    UnrecordedChanges unrecorded(m_context);
    m_context.discardAllRecordedChanges();
    Result<void> outcome;
    if (!failed.isEmpty()) {
        m_context.rollback();
        outcome = Error {
            QStringLiteral("These models could not be read: %1").arg(failed.join(QStringLiteral(", ")))
        };
    } else {
        for (const QList<PersistentModel*>& objects : std::as_const(rowsByModel)) {
            for (PersistentModel* object : objects) {
                // A parent's cascade may have taken it already.
                if (!object->isDeleted())
                    m_context.remove(object);
            }
        }
        outcome = m_context.removeStoredValues();
        if (outcome)
            outcome = m_context.save();
        else
            m_context.rollback();
    }
    if (!outcome) {
        Log::line(Tag, Log::Marker::Failed,
            QStringLiteral("Individual deletion FAILED: %1").arg(outcome.error().message));
        Log::line(
            Tag, Log::Marker::Failed, QStringLiteral("CRITICAL: Both batch and individual deletion failed!"));
        return outcome;
    }
    Log::debug(Tag, Log::Marker::Done, QStringLiteral("Individual deletion succeeded"));
    clearSettingsAfterWipe(QStringLiteral("individual"));
    return {};
}

Result<void> SyncService::deleteEveryModel()
{
    // Every model the store holds, so nothing of the last user survives: no
    // row, and no record of a change or deletion the next user could push.
    UnrecordedChanges unrecorded(m_context);
    m_context.discardAllRecordedChanges();
    for (const EntityDescription* entity : m_context.container().schema().entities()) {
        if (Result<void> removed = m_context.removeAll(*entity); !removed) {
            m_context.rollback();
            return removed;
        }
    }
    // The watermarks go in the same transaction: one left over would make the
    // next pull into the emptied store an incremental one.
    if (Result<void> removed = m_context.removeStoredValues(); !removed) {
        m_context.rollback();
        return removed;
    }
    // save() rolls the context back itself when it fails.
    return m_context.save();
}

void SyncService::clearSettingsAfterWipe(const QString& path)
{
    for (const char* key : ProfileKeys)
        m_defaults.remove(QString::fromLatin1(key));
    for (const char* key : OtherWatermarkKeys)
        m_defaults.remove(QString::fromLatin1(key));
    Log::line(Tag, Log::Marker::Deletion,
        QStringLiteral("About to call resetSyncWatermark() from %1 deletion path").arg(path));
    resetSyncWatermark();
}

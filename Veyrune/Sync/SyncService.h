#pragma once

#include "AppReferenceCalls.h"
#include "CatalogCalls.h"
#include "DatedItems.h"
#include "GoalCalls.h"
#include "HabitCalls.h"
#include "InvitationCalls.h"
#include "NoteCalls.h"
#include "OdysseyPartnerCalls.h"
#include "PartnerCalls.h"
#include "PeopleCalls.h"
#include "StoreSyncing.h"
#include "TaskCalls.h"
#include "TeamCalls.h"
#include "Veyrune/Sync/Domains/Goal/ParticipantCopy.h"
#include "Veyrune/Sync/Domains/UnavailableBlock/UnavailableBlockCalls.h"
#include "Veyrune/Sync/Engine/DomainRuns.h"
#include "Veyrune/Sync/Engine/PushCensus.h"
#include "Veyrune/Sync/Engine/PushRefusals.h"
#include "Veyrune/Sync/Engine/ServerClockKeeper.h"
#include "Veyrune/Sync/Engine/SyncContext.h"
#include "Veyrune/Sync/Engine/SyncNow.h"

#include "Veyrune/Platform/Backend/BackendResult.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QNetworkInformation>
#include <QObject>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class BackendClient;
class ModelContext;
class PersistentModel;
class SyncRegistry;
class UserDefaults;

// The sync engine of one signed-in session: the guarded sync entry with its
// pull-push-pull pipeline, the watermark, the check for unsynced local changes
// and the wipe at sign-out. The calls screens make between syncs belong to
// per-topic objects the service hands out, each taking the item's kind where
// it works per kind. Synced domains plug in through a SyncRegistry. Main
// thread only.
class SyncService : public QObject
{
    Q_OBJECT

public:
    enum class Force { No, Yes };

    static constexpr double MinSyncIntervalSeconds = 30.0;

    // syncing: how syncing stands on the store, shared by every service over it.
    SyncService(ModelContext& context, StoreSyncing& syncing, UserDefaults& defaults, BackendClient& client,
        SyncRegistry& registry, QObject* parent = nullptr);
    // Cancels a running sync; the owner keeps the service until sync() has returned.
    ~SyncService() override;

    // Why syncing on this store is held back, shared by every service over
    // it: while any reason holds, no sync starts. The sign-out and a work
    // timer hold their own reasons.
    SyncBlocks& blocks() const { return m_blocks; }

    ModelContext& modelContext() const { return m_context; }
    BackendClient& client() const { return m_client; }
    UserDefaults& defaults() const { return m_defaults; }

    bool isOnline() const { return m_isOnline; }
    // Whether the last sync failed for want of a network, whatever the
    // desktop's network monitor says (some report a connection there is not).
    bool lastSyncFoundNoNetwork() const { return m_foundNoNetwork; }
    bool isInitialSyncComplete() const { return m_isInitialSyncComplete; }
    bool isSyncing() const { return m_isSyncing; }
    QDateTime lastSyncAttemptTime() const { return m_lastSyncAttemptTime; }
    // A call the throttle refused waits for its end.
    bool holdsSync() const { return m_heldSync.isActive(); }

    // The one way to run a sync: guarded (blocked, running sync, 30 s
    // throttle, signed-in user), then pull, push, pull.
    // Returns when a guard refused or the sync it started has ended. A call
    // the throttle refuses is held, not lost: one sync runs when the 30 s
    // end, unless another sync starts before.
    QCoro::Task<void> sync(Force force = Force::No);
    // Stops the running sync at its next check; its requests are cancelled.
    void cancelCurrentSync();
    // Cancels the sync running on this store, whichever service started it,
    // and returns when it has ended. Sign-out awaits it before the wipe.
    QCoro::Task<void> stopSyncing();

    // The change stamp stored under "lastSyncAt"; none before a first pull.
    std::optional<qint64> syncWatermark() const;
    void resetSyncWatermark();
    // Everything read again: the watermark cleared, then an unforced sync
    // (the throttle may hold it), nobody waiting for it.
    void syncFromStart();

    // What a push would send now, by every domain's own rules, counted and
    // named without sending anything (see PushCensus), each row the server
    // refused in this session with the reason. The rows counted are the
    // store's account's (see StoreAccount), signed in or not; empty for a
    // store of no account while signed out.
    QCoro::Task<PushCensus> unsentChanges();
    // Whether the server may hold `row`: not when it was made on this device
    // and no sync has read it since (ModelContext::isUnsentCreation), and its
    // removal there then needs no call. A store that cannot tell says it may.
    static bool serverMayHold(const PersistentModel& row);
    // Empties every model of the store, the sync watermarks and the profile
    // settings. An error means the old data is still there; the sign-out
    // must stop rather than leave it to the next user. Refused while a sync
    // runs on the store (its pull could write the old rows back): block
    // syncing and await stopSyncing() first.
    Result<void> clearAllLocalData();

    // The calls of one topic each, the service's own, alive as long as it is.
    // Partners of shared items, every kind's links added and removed by the
    // item's kind.
    PartnerCalls& partners() { return m_partners; }
    // Invitations waiting for the user's answer, of every kind, and the answers.
    InvitationCalls& invitations() { return m_invitations; }
    // The user's teams and their members, and a team handed to an item of any kind.
    TeamCalls& teams() { return m_teams; }
    // Events and appointments by kind: invitations and their e-mail,
    // cancellation and rescheduling with their notices, soft deletion.
    DatedItems& datedItems() { return m_datedItems; }
    // Notes of every kind: marks of what the user has seen, and deletions.
    NoteCalls& notes() { return m_notes; }
    // The user's categories, tags and item-kind colours.
    CatalogCalls& catalog() { return m_catalog; }
    // The user's own row and profile, connections, and people found by name.
    PeopleCalls& people() { return m_people; }
    // A goal or goal step deleted on the server at once.
    GoalCalls& goals() { return m_goals; }
    // A task or task step deleted on the server at once.
    TaskCalls& tasks() { return m_tasks; }
    // A habit deleted on the server at once.
    HabitCalls& habits() { return m_habits; }
    // Applications linked to goals and habits, and a goal's target duration.
    AppReferenceCalls& appReferences() { return m_appReferences; }
    // An odyssey's partners and its deletion.
    OdysseyPartnerCalls& odysseyPartners() { return m_odysseyPartners; }
    // The scheduling preferences' unavailable blocks; a replacement syncs.
    UnavailableBlockCalls& unavailableBlocks() { return m_unavailableBlocks; }
    // A participant's own settings of a goal shared with them.
    ParticipantCopy& participants() { return m_participants; }

    // How the syncs of this service cut a large push; tests make the pieces
    // small to see them.
    void setPushPieces(SyncContext::PushPieces pieces) { m_pushPieces = pieces; }

public Q_SLOTS:
    // What the network monitor reports; Unknown changes nothing.
    void setReachability(QNetworkInformation::Reachability reachability);

Q_SIGNALS:
    void isOnlineChanged(bool online);
    void isInitialSyncCompleteChanged(bool complete);
    void isSyncingChanged(bool syncing);
    // An edit made here can never be sent, in the user's words (the window
    // shows it as a toast); the log has it too.
    void editNotSent(QString notice);

private:
    // An unforced sync of this service for the topics' calls that sync
    // after their write; nothing once the service is gone.
    SyncNow syncNow();
    // The same past the throttle: what the user waits for comes at once.
    SyncNow syncAtOnce();
    void startNetworkMonitoring();
    // Starts the held sync's timer for the rest of the throttle, once.
    void holdUntilThrottleEnds(qint64 elapsedMs);
    bool isSyncRunningOnStore() const;
    QCoro::Task<void> performSyncOperationInternal(std::shared_ptr<StoreSyncing::Run> run);
    void finishRun(const BackendError* error);
    void markInitialSyncComplete();
    QCoro::Task<BackendResult<void>> pull(SyncContext& context);
    QCoro::Task<BackendResult<void>> push(SyncContext& context);
    Result<void> deleteEveryModel();
    Result<void> clearDataIndividually();
    // `path`: "batch" or "individual", for the log line.
    void clearSettingsAfterWipe(const QString& path);

    ModelContext& m_context;
    StoreSyncing& m_syncing;
    SyncBlocks& m_blocks;
    UserDefaults& m_defaults;
    BackendClient& m_client;
    SyncRegistry& m_registry;
    ServerClockKeeper m_serverClock { m_context, m_client };
    // What the server refused of this session's pushes, for the census.
    PushRefusals m_refusals;
    DomainRuns m_runs { m_context, m_defaults, m_client, m_registry, m_refusals };
    PartnerCalls m_partners { m_client, syncNow(), syncAtOnce() };
    InvitationCalls m_invitations { m_client, m_runs, syncAtOnce() };
    TeamCalls m_teams { m_client, m_partners, syncNow() };
    DatedItems m_datedItems { m_context, m_client, m_runs };
    NoteCalls m_notes { m_client };
    CatalogCalls m_catalog { m_client };
    PeopleCalls m_people { m_client };
    GoalCalls m_goals { m_client };
    TaskCalls m_tasks { m_client };
    HabitCalls m_habits { m_client };
    AppReferenceCalls m_appReferences { m_client, m_context, syncNow() };
    OdysseyPartnerCalls m_odysseyPartners { m_client };
    UnavailableBlockCalls m_unavailableBlocks { m_client, syncNow() };
    ParticipantCopy m_participants { m_context, m_client };

    bool m_isSyncing = false;
    bool m_isInitialSyncComplete = false;
    bool m_isOnline = true;
    bool m_foundNoNetwork = false;
    bool m_pendingRowsSwept = false;
    bool m_backfilled = false;
    SyncContext::PushPieces m_pushPieces;
    QDateTime m_lastSyncAttemptTime;
    // A sync asked for inside the throttle, due when it ends.
    QTimer m_heldSync;
    std::shared_ptr<StoreSyncing::Run> m_currentRun;
};

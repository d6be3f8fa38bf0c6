#pragma once

#include "DatedItemResults.h"
#include "DatedItems.h"
#include "DomainRuns.h"
#include "InvitationCalls.h"
#include "NoteCalls.h"
#include "PartnerCalls.h"
#include "SyncContext.h"
#include "TeamCalls.h"

#include "Veyrune/Backend/PartnerLink.h"
#include "Veyrune/Backend/PartnerRole.h"
#include "Veyrune/Backend/PartnerRows.h"
#include "Veyrune/Backend/PendingInvitationRecords.h"
#include "Veyrune/Backend/PendingPartnerInvite.h"
#include "Veyrune/Backend/ProfileRecords.h"
#include "Veyrune/Backend/TeamMemberRecords.h"
#include "Veyrune/Backend/TeamRecords.h"
#include "Veyrune/Backend/TimerPreferences.h"
#include "Veyrune/Backend/UserRow.h"
#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Models/TargetDuration.h"
#include "Veyrune/Platform/Backend/BackendResult.h"
#include "Veyrune/Platform/Foundation/Result.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QNetworkInformation>
#include <QObject>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class BackendClient;
class LocalCategory;
class LocalGoal;
class LocalGoalAppRef;
class LocalHabit;
class LocalHabitApp;
class LocalHabitNote;
class LocalNote;
class LocalParticipantSettings;
class LocalStep;
class LocalTag;
class LocalTask;
class LocalTaskNote;
class ModelContext;
class SyncRegistry;
class UserDefaults;

// The sync engine of one signed-in session: the guarded sync entry with its
// pull-push-pull pipeline, the watermark, the check for unsynced local changes,
// the wipe at sign-out, and the direct backend calls screens make between
// syncs. Synced domains plug in through a SyncRegistry. Main thread only.
class SyncService : public QObject
{
    Q_OBJECT

public:
    enum class Force { No, Yes };

    static constexpr double MinSyncIntervalSeconds = 30.0;

    // Defaults: the program's settings, Cloud's client and the standard registry.
    explicit SyncService(ModelContext& context, QObject* parent = nullptr);
    SyncService(ModelContext& context, UserDefaults& defaults, BackendClient& client, SyncRegistry& registry,
        QObject* parent = nullptr);
    // Cancels a running sync; the owner keeps the service until sync() has returned.
    ~SyncService() override;

    // Shared by every instance: while set, no sync starts. Set at sign-out and
    // while a work timer runs.
    static bool isSyncBlocked();
    static void setSyncBlocked(bool blocked);
    // Whether a work timer runs; the timer subsystem installs it. None: no timer.
    static void setWorkTimerCheck(std::function<bool()> isWorkTimerRunning);

    ModelContext& modelContext() const { return m_context; }
    BackendClient& client() const { return m_client; }
    UserDefaults& defaults() const { return m_defaults; }

    bool isOnline() const { return m_isOnline; }
    bool isInitialSyncComplete() const { return m_isInitialSyncComplete; }
    bool isSyncing() const { return m_isSyncing; }
    QDateTime lastSyncAttemptTime() const { return m_lastSyncAttemptTime; }

    // The one way to run a sync: guarded (blocked, running sync, 30 s
    // throttle, signed-in user, work timer), then pull, push, pull.
    // Returns when a guard refused or the sync it started has ended.
    QCoro::Task<void> sync(Force force = Force::No);
    // Stops the running sync at its next check; its requests are cancelled.
    void cancelCurrentSync();
    // Cancels the sync running on this store, whichever service started it,
    // and returns when it has ended. Sign-out awaits it before the wipe.
    QCoro::Task<void> stopSyncing();

    // The change stamp stored under "lastSyncAt"; none before a first pull.
    std::optional<qint64> syncWatermark() const;
    void resetSyncWatermark();

    // Whether any row of any model still waits for upload. A count that fails
    // answers true: sign-out must not wipe work it could not check.
    bool hasUnsyncedChanges();
    // Empties every model of the store, the sync watermarks and the profile
    // settings. An error means the old data is still there; the sign-out
    // must stop rather than leave it to the next user. Refused while a sync
    // runs on the store (its pull could write the old rows back): block
    // syncing and await stopSyncing() first.
    Result<void> clearAllLocalData();

    // The direct backend calls screens make between syncs live in per-topic
    // classes (CatalogCalls, PeopleCalls, InvitationCalls, PartnerCalls,
    // OdysseyPartnerCalls, TeamCalls, ParticipantCopy …); these forward to them under the
    // names screens know.
    QCoro::Task<BackendResult<void>> deleteTag(QUuid tagId);
    QCoro::Task<BackendResult<void>> deleteCategory(QUuid categoryId);
    // Failures are logged and answered; the local side of the change is the caller's.
    QCoro::Task<BackendResult<void>> softDeleteGoal(QUuid goalId);
    QCoro::Task<BackendResult<void>> softDeleteTaskStep(QUuid stepId);
    // A failure leaves the row pending for the next push.
    QCoro::Task<BackendResult<void>> upsertCategoryDirect(LocalCategory* category);
    QCoro::Task<BackendResult<void>> upsertTagDirect(LocalTag* tag);

    QCoro::Task<BackendResult<std::optional<UserRow>>> fetchUserRow();
    // The one write of the user's "users" row: the columns the payload names.
    QCoro::Task<BackendResult<UserRow>> updateUserRow(UserUpdatePayload payload);
    QCoro::Task<BackendResult<void>> updateOwnProfile(ProfileUpdatePayload payload);
    QCoro::Task<BackendResult<void>> purgeOwnGoals();
    QCoro::Task<BackendResult<QStringList>> fetchConnectionEmails();
    QCoro::Task<BackendResult<void>> addConnectionEmail(QString email);
    QCoro::Task<BackendResult<void>> deleteConnectionEmail(QString email);
    QCoro::Task<BackendResult<QList<ProfileRow>>> fetchConnectedProfiles(QString term);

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
    // Partner lists and activity (PartnerCalls). Removing a goal partner here
    // runs one sync afterwards, which its own guards may skip.
    QCoro::Task<BackendResult<QList<PartnerLinkRow>>> fetchGoalPartners(QUuid goalId);
    QCoro::Task<BackendResult<QList<TaskPartnerLinkRow>>> fetchTaskPartners(QUuid taskId);
    QCoro::Task<BackendResult<QList<EventPartnerLinkRow>>> fetchEventPartners(QUuid eventId);
    QCoro::Task<BackendResult<QList<PartnerEventRow>>> fetchGoalPartnerEvents(QUuid goalId, int limit);
    QCoro::Task<BackendResult<QList<EventPartnerEventRow>>> fetchEventPartnerEvents(QUuid eventId, int limit);
    QCoro::Task<BackendResult<void>> logPartnerEvent(QUuid goalId, std::optional<QUuid> targetUserId = {});
    QCoro::Task<BackendResult<void>> removeGoalPartner(QUuid goalId, QUuid partnerUserId);
    QCoro::Task<BackendResult<void>> upsertGoalPartner(QUuid goalId, QUuid partnerUserId, QString role);
    QCoro::Task<BackendResult<QUuid>> inviteGoalPartner(
        QUuid goalId, std::optional<QString> email, std::optional<QUuid> userId, QString role);
    QCoro::Task<BackendResult<QUuid>> inviteTaskPartner(
        QUuid taskId, std::optional<QString> email, std::optional<QUuid> userId, QString role);

    // A goal step marked deleted on the server at once. The caller deletes it
    // here too; when this fails, the next push sends the deletion.
    QCoro::Task<BackendResult<void>> softDeleteStep(const LocalStep& step);

    // An odyssey's partners and its deletion on the server (OdysseyPartnerCalls).
    QCoro::Task<BackendResult<QList<PartnerLink>>> fetchOdysseyPartners(QUuid odysseyId);
    QCoro::Task<BackendResult<void>> inviteOdysseyPartner(QUuid odysseyId, QString email, PartnerRole role);
    QCoro::Task<BackendResult<void>> inviteOdysseyPartnerByAccount(
        QUuid odysseyId, QUuid userId, PartnerRole role);
    QCoro::Task<BackendResult<void>> deleteOdyssey(QUuid odysseyId);

    // Removes the time blocks the server refuses (TimeBlockCleanup); run once
    // at start-up with a signed-in user, before the first sync.
    QCoro::Task<void> cleanupInvalidTimeBlocks();
    // The user's pomodoro preferences (TimerPreferencesCalls).
    QCoro::Task<std::optional<TimerPreferences>> fetchTimerPreferences();
    // Makes the server's unavailable blocks the given list
    // (UnavailableBlockCalls), then runs an unforced sync; a failure is
    // answered and no sync runs.
    QCoro::Task<BackendResult<void>> updateUnavailableBlocks(QList<HabitUnavailableBlock> blocks);
    QCoro::Task<std::optional<QList<HabitUnavailableBlock>>> fetchUnavailableBlocks();

    // Task and habit deletions made on a screen (TaskCalls, HabitCalls): the
    // caller has marked the row deleted and pending and saved it; a failure
    // leaves the deletion to the next push. A shared item is deleted on this
    // device only; its owner's row stays.
    QCoro::Task<BackendResult<void>> softDeleteTask(LocalTask* task);
    QCoro::Task<BackendResult<void>> softDeleteHabit(LocalHabit* habit);

    // Linked applications (AppReferenceCalls): removed here at once and on the
    // server now or with the next push.
    QCoro::Task<BackendResult<void>> deleteGoalApp(LocalGoalAppRef* link);
    QCoro::Task<BackendResult<void>> deleteHabitApp(LocalHabitApp* link);
    QCoro::Task<BackendResult<void>> writeGoalTargetDuration(
        QUuid goalId, std::optional<TargetDuration> target, QDateTime changedAt);

    LocalParticipantSettings* getOrCreateParticipantSettings(QUuid goalId, std::optional<QUuid> userId = {});
    // Marks the signed-in user's own settings of a shared goal changed, so
    // the next push uploads them; made first when missing. Nothing when
    // signed out; a failed save is logged and rolled back.
    void saveParticipantSettings(QUuid goalId);
    LocalParticipantSettings* createFullParticipantCopy(LocalGoal& goal, QUuid userId);

    // The signed-in user's id, none when signed out.
    std::optional<QUuid> currentUserId() const;

public Q_SLOTS:
    // What the network monitor reports; Unknown changes nothing.
    void setReachability(QNetworkInformation::Reachability reachability);

Q_SIGNALS:
    void isOnlineChanged(bool online);
    void isInitialSyncCompleteChanged(bool complete);
    void isSyncingChanged(bool syncing);

private:
    struct StoreRun;

    void startNetworkMonitoring();
    bool isSyncRunningOnStore() const;
    QCoro::Task<void> performSyncOperationInternal(std::shared_ptr<StoreRun> run);
    void finishRun(const BackendError* error);
    void markInitialSyncComplete();
    QCoro::Task<BackendResult<void>> pull(SyncContext& context);
    QCoro::Task<BackendResult<void>> push(SyncContext& context);
    Result<void> deleteEveryModel();
    Result<void> clearDataIndividually();
    // `path`: "batch" or "individual", for the log line.
    void clearSettingsAfterWipe(const QString& path);

    ModelContext& m_context;
    UserDefaults& m_defaults;
    BackendClient& m_client;
    SyncRegistry& m_registry;
    DomainRuns m_runs { m_context, m_defaults, m_client, m_registry };
    PartnerCalls m_partners { m_client };
    InvitationCalls m_invitations { m_client, m_runs };
    TeamCalls m_teams { m_client, m_partners, [this] { return sync(Force::No); } };
    DatedItems m_datedItems { m_context, m_client, m_runs };
    NoteCalls m_notes { m_context, m_client };

    bool m_isSyncing = false;
    bool m_isInitialSyncComplete = false;
    bool m_isOnline = true;
    bool m_pendingRowsSwept = false;
    QDateTime m_lastSyncAttemptTime;
    std::shared_ptr<StoreRun> m_currentRun;
};

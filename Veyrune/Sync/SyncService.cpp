#include "SyncService.h"

#include "StoreAccount.h"

#include "Veyrune/Sync/Engine/ColumnCodec.h"
#include "Veyrune/Sync/Engine/SyncDomain.h"
#include "Veyrune/Sync/Engine/SyncPull.h"
#include "Veyrune/Sync/Engine/SyncRegistry.h"
#include "Veyrune/Sync/Engine/SyncWatermark.h"

#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Backend/WaitQueue.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>

namespace {

constexpr QStringView Tag = u"[SyncService]";

// A topic's call may outlive the service it came from.
QCoro::Task<void> syncIfAlive(QPointer<SyncService> service, SyncService::Force force)
{
    if (service)
        co_await service->sync(force);
}

} // namespace

SyncService::SyncService(ModelContext& context, StoreSyncing& syncing, UserDefaults& defaults,
    BackendClient& client, SyncRegistry& registry, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_syncing(syncing)
    , m_blocks(syncing.blocks())
    , m_defaults(defaults)
    , m_client(client)
    , m_registry(registry)
    , m_lastSyncAttemptTime(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC))
{
    m_heldSync.setSingleShot(true);
    // The throttle has ended when it fires (any sync started meanwhile stops it).
    connect(&m_heldSync, &QTimer::timeout, this, [this] { sync(Force::Yes); });
    m_refusals.setTeller([this](const QString& notice) { Q_EMIT editNotSent(notice); });
    startNetworkMonitoring();
}

SyncService::~SyncService()
{
    cancelCurrentSync();
    // The cancelled run may wait on a request of a client that goes with
    // this service and never answer; another service over the store must
    // not wait for it.
    if (m_currentRun)
        m_syncing.finish(m_currentRun);
}

SyncNow SyncService::syncNow()
{
    return [service = QPointer<SyncService>(this)] { return syncIfAlive(service, Force::No); };
}

SyncNow SyncService::syncAtOnce()
{
    return [service = QPointer<SyncService>(this)] { return syncIfAlive(service, Force::Yes); };
}

void SyncService::startNetworkMonitoring()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkInformation* monitor = QNetworkInformation::instance();
    if (!monitor)
        return;
    // A queued hop: the flag is written on this object's (the main) thread only.
    connect(monitor, &QNetworkInformation::reachabilityChanged, this, &SyncService::setReachability,
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this, [this, monitor] { setReachability(monitor->reachability()); }, Qt::QueuedConnection);
}

void SyncService::setReachability(QNetworkInformation::Reachability reachability)
{
    if (reachability == QNetworkInformation::Reachability::Unknown)
        return;
    const bool online = reachability != QNetworkInformation::Reachability::Disconnected;
    if (online == m_isOnline)
        return;
    m_isOnline = online;
    Q_EMIT isOnlineChanged(online);
}

QCoro::Task<void> SyncService::sync(Force force)
{
    Log::debug(u"[SyncService][Linux]", {},
        QStringLiteral("===== SYNC CALLED (force: %1) =====").arg(force == Force::Yes ? "true" : "false"));
    // The block and the running sync are checked again after every wait: the
    // block may have been set meanwhile (sign-out), and another caller may have
    // started a sync on this store as soon as the awaited one ended.
    while (true) {
        if (m_blocks.isBlocked()) {
            const bool timerAlone = m_blocks.reasons() == QList { SyncBlockReason::WorkTimer };
            Log::debug(Tag, Log::Marker::Failed,
                timerAlone ? QStringLiteral("Sync skipped: timer is actively running")
                           : QStringLiteral("Sync blocked globally"));
            co_return;
        }
        const std::shared_ptr<StoreSyncing::Run> running = m_syncing.running();
        if (!running)
            break;
        Log::debug(Tag, Log::Marker::Waiting, QStringLiteral("Waiting for ongoing sync to complete..."));
        if (!running->done) {
            QPointer<SyncService> self(this);
            co_await running->finished.wait();
            if (!self)
                co_return;
        }
    }

    if (force == Force::No) {
        const qint64 elapsedMs = m_lastSyncAttemptTime.msecsTo(Clock::now());
        const double elapsed = elapsedMs / 1000.0;
        if (elapsed < MinSyncIntervalSeconds) {
            Log::debug(Tag, Log::Marker::Failed,
                QStringLiteral("Sync skipped: too soon since last attempt (%1s < 30.0s)")
                    .arg(QString::number(elapsed, 'g', QLocale::FloatingPointShortest)));
            holdUntilThrottleEnds(elapsedMs);
            co_return;
        }
    }
    const std::optional<QUuid> signedIn = m_client.auth().currentUserId();
    if (!signedIn) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("Sync aborted: no authenticated user"));
        co_return;
    }
    // Its rows and change log would go into the signed-in account.
    if (StoreAccount::isAnothers(m_context, *signedIn)) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("Sync aborted: the store is another account's"));
        co_return;
    }

    Log::debug(Tag, Log::Marker::Done, QStringLiteral("Starting sync operation..."));
    m_lastSyncAttemptTime = Clock::now();
    // This run sends what the held call was for.
    m_heldSync.stop();
    const std::shared_ptr<StoreSyncing::Run> run = m_syncing.start();
    m_currentRun = run;
    m_isSyncing = true;
    Q_EMIT isSyncingChanged(true);

    QPointer<SyncService> self(this);
    co_await performSyncOperationInternal(run);

    run->done = true;
    if (!self) {
        // The owner dropped the service while it synced (its destructor
        // cancelled the run and ended it on the store): nothing of it may be
        // touched any more.
        run->finished.wakeAll();
        co_return;
    }
    m_syncing.finish(run);
    if (m_currentRun == run) {
        m_currentRun.reset();
        m_isSyncing = false;
        Q_EMIT isSyncingChanged(false);
    }
    Log::debug(Tag, {}, QStringLiteral("===== SYNC COMPLETED ====="));
    run->finished.wakeAll();
}

void SyncService::holdUntilThrottleEnds(qint64 elapsedMs)
{
    if (m_heldSync.isActive())
        return;
    constexpr qint64 limitMs = qint64(MinSyncIntervalSeconds * 1000);
    // A clock set back counts as a fresh start of the throttle, never a longer one.
    const qint64 restMs = std::clamp(limitMs - elapsedMs, qint64(0), limitMs);
    Log::debug(Tag, Log::Marker::Waiting,
        QStringLiteral("Sync held until the limit ends (in %1s)")
            .arg(QString::number(restMs / 1000.0, 'g', QLocale::FloatingPointShortest)));
    m_heldSync.start(int(restMs));
}

void SyncService::cancelCurrentSync()
{
    if (m_currentRun)
        m_currentRun->cancel.cancel();
}

QCoro::Task<void> SyncService::stopSyncing()
{
    const std::shared_ptr<StoreSyncing::Run> running = m_syncing.running();
    if (!running)
        co_return;
    running->cancel.cancel();
    if (!running->done)
        co_await running->finished.wait();
}

bool SyncService::isSyncRunningOnStore() const
{
    return m_syncing.running() != nullptr;
}

QCoro::Task<void> SyncService::performSyncOperationInternal(std::shared_ptr<StoreSyncing::Run> run)
{
    QPointer<SyncService> self(this);
    Log::debug(Tag, {}, QStringLiteral("→ performSyncOperationInternal() started"));
    if (run->cancel.isCancelled()) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("Task cancelled before starting"));
        co_return;
    }
    const std::optional<QUuid> user = m_client.auth().currentUserId();
    if (!user) {
        Log::line(Tag, Log::Marker::Failed,
            QStringLiteral("No authenticated user in performSyncOperationInternal"));
        co_return;
    }
    Log::debug(Tag, Log::Marker::Done, QStringLiteral("Authenticated user: %1").arg(uuidText(*user)));

    SyncContext context { m_context, m_client, m_defaults, *user, std::nullopt, {}, run->cancel };
    context.refusals = &m_refusals;
    context.pushPieces = m_pushPieces;
    context.sweepPendingRows = !std::exchange(m_pendingRowsSwept, true);
    context.mayBackfill = !m_backfilled;
    const std::optional<qint64> watermark = SyncWatermark(m_context, m_defaults).stored();
    Log::debug(Tag, Log::Marker::Counts,
        QStringLiteral("Watermark before pull: %1")
            .arg(watermark ? QString::number(*watermark) : QStringLiteral("nil")));

    struct Phase
    {
        const char* cancelledLine;
        const char* startLine;
        QStringView startMarker;
        const char* doneLine;
        bool isPush;
    };
    const Phase phases[] = {
        { "Task cancelled before pull", "Starting PULL operation...", Log::Marker::Pull, "PULL completed",
            false },
        { "Task cancelled before push", "Starting PUSH operation...", Log::Marker::Push, "PUSH completed",
            true },
        { "Task cancelled before second pull", "Starting second PULL operation...", Log::Marker::Pull,
            "Second PULL completed", false },
    };
    for (const Phase& phase : phases) {
        if (run->cancel.isCancelled()) {
            Log::line(Tag, Log::Marker::Failed, QString::fromUtf8(phase.cancelledLine));
            co_return;
        }
        if (!phase.isPush && context.rowsSent == 0 && &phase != &phases[0]) {
            // Nothing went up, so the second pull would only read again what
            // the first one just applied.
            Log::debug(
                Tag, Log::Marker::Nothing, QStringLiteral("Second PULL skipped: the push sent nothing"));
            break;
        }
        Log::debug(Tag, phase.startMarker, QString::fromUtf8(phase.startLine));
        // Two statements: GCC 12 frees the result of a co_await inside ?: too early.
        BackendResult<void> outcome;
        if (phase.isPush)
            outcome = co_await push(context);
        else
            outcome = co_await pull(context);
        if (!self)
            co_return;
        m_backfilled = m_backfilled || !context.mayBackfill;
        if (!outcome) {
            finishRun(&outcome.error());
            co_return;
        }
        Log::debug(Tag, Log::Marker::Done, QString::fromUtf8(phase.doneLine));
    }
    finishRun(nullptr);
}

void SyncService::finishRun(const BackendError* error)
{
    if (!error || !error->isCancelled())
        m_foundNoNetwork = error && error->isOffline();
    if (!error) {
        markInitialSyncComplete();
        return;
    }
    if (error->isCancelled())
        return;
    if (error->isTimedOut())
        Log::line(u"[Sync]", {}, QStringLiteral("Request timed out - will retry on next sync cycle"));
    else if (error->isUrlError())
        Log::line(u"[Sync]", {},
            QStringLiteral("Network error (%1) - will retry when connection restored")
                .arg(error->urlErrorCode));
    else
        Log::line(u"[Sync]", {}, QStringLiteral("Sync failed: %1").arg(error->description()));
    markInitialSyncComplete();
}

void SyncService::markInitialSyncComplete()
{
    if (m_isInitialSyncComplete)
        return;
    m_isInitialSyncComplete = true;
    Q_EMIT isInitialSyncCompleteChanged(true);
}

QCoro::Task<BackendResult<void>> SyncService::pull(SyncContext& context)
{
    SyncPull pull(context, m_registry);
    co_return co_await pull.run();
}

QCoro::Task<BackendResult<void>> SyncService::push(SyncContext& context)
{
    for (const std::shared_ptr<SyncDomain>& domain : m_registry.domains()) {
        if (context.isCancelled())
            co_return BackendError::cancelled();
        const BackendResult<void> pushed = co_await domain->push(context);
        if (pushed)
            continue;
        // The transfer itself failed: the next domain would fail the same way.
        if (pushed.error().isUrlError())
            co_return pushed.error();
        Log::line(u"[Sync][ERROR]", {},
            QStringLiteral("Push of %1 failed: %2").arg(domain->name(), pushed.error().description()));
    }
    co_return BackendResult<void> {};
}

std::optional<qint64> SyncService::syncWatermark() const
{
    return SyncWatermark(m_context, m_defaults).stored();
}

void SyncService::resetSyncWatermark()
{
    Log::debug(Tag, Log::Marker::FullSync,
        QStringLiteral("Resetting sync watermark - next sync will fetch ALL data"));
    SyncWatermark watermark(m_context, m_defaults);
    watermark.reset();
    Log::debug(Tag, Log::Marker::FullSync,
        QStringLiteral("Verified watermark after reset: %1")
            .arg(watermark.stored() ? QString::number(*watermark.stored()) : QStringLiteral("nil")));
}

void SyncService::syncFromStart()
{
    resetSyncWatermark();
    sync(Force::No);
}

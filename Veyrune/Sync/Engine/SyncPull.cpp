#include "SyncPull.h"

#include "FetchedRows.h"
#include "StoreRows.h"
#include "SyncDomain.h"
#include "SyncRegistry.h"
#include "SyncWatermark.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr QStringView Tag = u"[SyncService]";
constexpr int SummaryListLength = 10;

template <typename Model>
int countOf(ModelContext& store, const Predicate& predicate)
{
    FetchDescriptor<Model> descriptor;
    descriptor.predicate = predicate;
    const Result<int> counted = store.fetchCount(descriptor);
    return counted ? *counted : 0;
}

// "<header>", then the first active items and how many more there are.
template <typename Model>
void logFirstActive(ModelContext& store, const QString& header)
{
    const Predicate active = Predicate::isNull(QStringLiteral("deletedAt"));
    Log::debug(Tag, Log::Marker::Counts, header);
    FetchDescriptor<Model> descriptor;
    descriptor.predicate = active;
    descriptor.fetchLimit = SummaryListLength;
    const Result<QList<Model*>> first = store.fetch(descriptor);
    for (const Model* item : first ? *first : QList<Model*> {})
        Log::debug(
            Tag, {}, QStringLiteral("   ✓ '%1' (ID: %2)").arg(item->title(), uuidText(item->localId())));
    if (const int total = countOf<Model>(store, active); total > SummaryListLength)
        Log::debug(Tag, {}, QStringLiteral("   ... and %1 more").arg(total - SummaryListLength));
}

// Marks the pull not applied at every rollback of the store while it lives:
// a rollback takes back whatever the pull applied since the last save,
// whoever asked for it (a save of the pull's own, an autosave while the pull
// waits on the network, a screen dropping its edits).
class RollbackWatch
{
public:
    explicit RollbackWatch(SyncContext& context)
        : m_connection(QObject::connect(&context.modelContext, &ModelContext::didRollback,
            &context.modelContext, [&context] { context.applyFailed = true; }))
    { }
    ~RollbackWatch() { QObject::disconnect(m_connection); }
    RollbackWatch(const RollbackWatch&) = delete;
    RollbackWatch& operator=(const RollbackWatch&) = delete;

private:
    QMetaObject::Connection m_connection;
};

} // namespace

SyncPull::SyncPull(SyncContext& context, const SyncRegistry& registry)
    : m_context(context)
    , m_registry(registry)
{ }

QCoro::Task<BackendResult<void>> SyncPull::run()
{
    SyncWatermark watermark(m_context.modelContext, m_context.defaults);
    Log::debug(Tag, {}, QStringLiteral("→ pull() started"));
    m_context.since = watermark.stored();
    m_context.changedReadFailed = false;
    m_context.applyFailed = false;
    const RollbackWatch rollbacks(m_context);
    Log::debug(Tag, Log::Marker::Counts,
        QStringLiteral("UserDefaults watermark at pull start: %1")
            .arg(m_context.since ? QString::number(*m_context.since) : QStringLiteral("nil")));
    if (!m_context.since)
        Log::debug(Tag, Log::Marker::FullSync, QStringLiteral("FULL SYNC - Fetching ALL data from server"));
    else
        Log::debug(Tag, Log::Marker::Counts,
            QStringLiteral("Incremental sync - Fetching data changed since stamp: %1").arg(*m_context.since));

    if (!isStillSignedIn()) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("No user ID in pull()"));
        co_return BackendResult<void> {};
    }

    // Asked before any read: its horizon is only sound for reads sent after it.
    m_context.changes
        = co_await SyncChanges::ask(m_context.client, m_context.since, m_context.userId, m_context.cancel);
    if (m_context.isCancelled())
        co_return BackendError::cancelled();

    // What must arrive whole before anything is applied, domain by domain in
    // the order they are registered; the first failure ends the pull.
    std::vector<std::unique_ptr<FetchedRows>> fetched;
    for (const std::shared_ptr<SyncDomain>& domain : m_registry.domains()) {
        BackendResult<std::unique_ptr<FetchedRows>> rows = co_await domain->fetch(m_context);
        if (!rows)
            co_return rows.error();
        if (*rows)
            fetched.push_back(std::move(rows).value());
    }

    // Signed out (or another account) while the rows were fetched: what came
    // back was read without the user's rights and would look like deletions.
    if (!isStillSignedIn()) {
        // The cycle ends here: a push would send under an identity that is gone.
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("Signed out during pull(): nothing applied"));
        co_return BackendError::auth(QStringLiteral("401"), QStringLiteral("Signed out during the sync"));
    }
    // An apply whose save failed has logged it, and holds the watermark.
    for (const std::unique_ptr<FetchedRows>& rows : fetched) {
        if (const Result<void> applied = co_await rows->apply(m_context); !applied)
            m_context.applyFailed = true;
    }
    for (const std::shared_ptr<SyncDomain>& domain : m_registry.domains()) {
        if (const Result<void> applied = co_await domain->pull(m_context); !applied)
            m_context.applyFailed = true;
    }
    moveWatermark();
    if (Log::isDebugEnabled())
        logSummary();
    co_return BackendResult<void> {};
}

bool SyncPull::isStillSignedIn() const
{
    return !m_context.userId.isNull() && m_context.client.auth().currentUserId() == m_context.userId;
}

void SyncPull::moveWatermark()
{
    // The horizon was answered before every read of this pull; a read bounded
    // by the watermark that failed, rows whose save failed, or a pull cut
    // short, ask again from the same point.
    const std::optional<qint64> horizon = m_context.changes.horizon();
    if (m_context.applyFailed)
        Log::line(Tag, Log::Marker::Warning,
            QStringLiteral("The watermark stays: the next sync reads the rows that were not saved again"));
    if (!horizon || m_context.changedReadFailed || m_context.applyFailed || m_context.isCancelled())
        return;
    SyncWatermark watermark(m_context.modelContext, m_context.defaults);
    const std::optional<qint64> before = watermark.stored();
    if (!watermark.advance(*horizon))
        return;
    Log::debug(Tag, Log::Marker::Counts,
        QStringLiteral("Watermark updated: %1 → %2")
            .arg(before ? QString::number(*before) : QStringLiteral("nil"), QString::number(*horizon)));
}
void SyncPull::logSummary() const
{
    ModelContext& store = m_context.modelContext;
    const Predicate active = Predicate::isNull(QStringLiteral("deletedAt"));
    Log::debug(Tag, Log::Marker::Counts,
        QStringLiteral("Local database after pull: %1 goals, %2 tasks")
            .arg(countOf<LocalGoal>(store, Predicate::all()))
            .arg(countOf<LocalTask>(store, Predicate::all())));
    Log::debug(Tag, Log::Marker::Counts,
        QStringLiteral("Active (non-deleted) items: %1 goals, %2 tasks")
            .arg(countOf<LocalGoal>(store, active))
            .arg(countOf<LocalTask>(store, active)));
    logFirstActive<LocalGoal>(store, QStringLiteral("Active goals:"));
    logFirstActive<LocalTask>(store, QStringLiteral("Active tasks:"));

    QList<LocalGoal*> byTitle = StoreRows::fetchAll<LocalGoal>(store);
    std::stable_sort(byTitle.begin(), byTitle.end(), [](const LocalGoal* first, const LocalGoal* second) {
        // Plain, case-sensitive order, the same in every locale.
        return first->title() < second->title();
    });
    Log::debug(Tag, Log::Marker::Diagnostics,
        QStringLiteral("ALL goals stored locally (%1 total):").arg(byTitle.size()));
    for (const LocalGoal* goal : std::as_const(byTitle))
        Log::debug(Tag, {},
            QStringLiteral("   - '%1' (ID: %2)%3")
                .arg(goal->title(), uuidText(goal->localId()),
                    goal->deletedAt() ? QStringLiteral(" [DELETED]") : QString()));
}

#include "DetailState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timers/State/LaunchApprovals.h"
#include "Veyrune/Timers/State/StartHooks.h"

#include <QPointer>

DetailState::DetailState(AppEnvironment& env, ItemKind kind, QUuid itemId, Lookup lookup, QObject* parent)
    : QObject(parent)
    , m_env(env)
    , m_kind(kind)
    , m_itemId(itemId)
    , m_lookup(std::move(lookup))
    , m_writer(env, QStringLiteral("[DetailState]"), AfterSave::Sync)
    , m_quietWriter(env, QStringLiteral("[DetailState]"), AfterSave::NextSync)
{
    connect(&context(), &ModelContext::didSave, this, [this] {
        m_storeSaved = true;
        checkGone();
        Q_EMIT storeChanged();
    });
    connect(&context(), &ModelContext::didRollback, this, [this] {
        m_storeSaved = false;
        checkGone();
        Q_EMIT storeChanged();
    });
    item();
}

DetailState::~DetailState() = default;

ModelContext& DetailState::context() const
{
    return m_env.modelContext;
}

DetailItem* DetailState::item()
{
    const bool usable = m_item && !m_item->model().isDeleted() && m_item->model().isInserted();
    if (!usable) {
        m_item = m_lookup(context(), m_itemId);
        if (m_item && (m_item->model().isDeleted() || !m_item->model().isInserted()))
            m_item.reset();
    }
    if (m_item && &m_item->model() != m_observed)
        observe(m_item->model());
    return m_item.get();
}

void DetailState::observe(PersistentModel& model)
{
    m_observed = &model;
    m_observation = model.observationRegistrar().observe(
        ObservationRegistrar::AllProperties, [this](int, ObservationRegistrar::Phase phase) {
            if (phase == ObservationRegistrar::Phase::DidSet)
                itemWasWritten();
        });
}

void DetailState::itemWasWritten()
{
    (isOwnWrite() ? m_batchOwn : m_batchOutside) = true;
    if (m_runScheduled)
        return;
    m_runScheduled = true;
    QMetaObject::invokeMethod(this, &DetailState::runWatchers, Qt::QueuedConnection);
}

void DetailState::runWatchers()
{
    m_runScheduled = false;
    m_deliveringOwn = m_batchOwn && !m_batchOutside;
    m_batchOwn = m_batchOutside = false;
    Q_EMIT itemWritten();
    // A watcher may add watchers or write again; those writes gather for the next run.
    for (std::size_t i = 0; i < m_watchers.size(); ++i)
        m_watchers[i].changed();
    m_deliveringOwn = false;
}

void DetailState::checkGone()
{
    if (m_gone || item())
        return;
    m_gone = true;
    Q_EMIT itemGone();
}

bool DetailState::edit(const std::function<void(DetailItem&)>& change)
{
    return editRows([&change](DetailItem& item) {
        change(item);
        item.stamp();
    });
}

bool DetailState::editForNextSync(const std::function<void(DetailItem&)>& change)
{
    DetailItem* current = item();
    if (!current)
        return false;
    writeOwn([&] {
        change(*current);
        current->stamp();
    });
    return told(m_quietWriter.save()).ok();
}

bool DetailState::editRows(const std::function<void(DetailItem&)>& change)
{
    DetailItem* current = item();
    if (!current)
        return false;
    return store([&] { change(*current); });
}

bool DetailState::store(const std::function<void()>& change)
{
    if (change)
        writeOwn(change);
    return save().ok();
}

void DetailState::writeOwn(const std::function<void()>& change)
{
    ++m_ownWrites;
    change();
    --m_ownWrites;
}

Result<void> DetailState::save()
{
    return told(m_writer.save());
}

Result<void> DetailState::told(const Written& written)
{
    if (written.isFailed())
        Q_EMIT saveFailed(written.message());
    return written.result();
}

std::optional<QUuid> DetailState::signedInUser() const
{
    return userOf(m_env);
}

ModelContext& DetailState::contextOf(AppEnvironment& env)
{
    return env.modelContext;
}

std::optional<QUuid> DetailState::userOf(AppEnvironment& env)
{
    return env.backend.auth().currentUserId();
}

QCoro::Task<bool> DetailState::mayLaunchApp(LaunchApprovals& approvals, LinkedApp app)
{
    DetailItem* current = item();
    if (!current)
        co_return false;
    co_return co_await approvals.allowedApp(!current->isShared(), current->title(),
        signedInUser().value_or(QUuid()), current->ownerId(), env().appLauncher.target(app));
}

QCoro::Task<bool> DetailState::mayRunShortcut(LaunchApprovals& approvals, QString name)
{
    DetailItem* current = item();
    if (!current)
        co_return false;
    co_return co_await approvals.allowedShortcut(
        !current->isShared(), current->title(), signedInUser().value_or(QUuid()), name);
}

bool DetailState::canEdit()
{
    DetailItem* current = item();
    if (!current)
        return false;
    return !current->isShared() || ItemRoles::mayEdit(m_kind, current->role());
}

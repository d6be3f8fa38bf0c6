#include "FeatureRequestBoard.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Sync/FeatureRequestCalls.h"

#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroTimer>

namespace {

constexpr int SuccessShownMs = 3000;
constexpr int ReloadAfterSubmitMs = 500;

FetchDescriptor<LocalFeatureRequest> liveRequests()
{
    return { Predicate::isNull(QStringLiteral("deletedAt")),
        { SortDescriptor { QStringLiteral("voteCount"), Qt::DescendingOrder } }, std::nullopt, 0 };
}

} // namespace

FeatureRequestBoard::FeatureRequestBoard(AppEnvironment& env, AdminModeManager& admin, QObject* parent)
    : QObject(parent)
    , m_env(env)
    , m_admin(admin)
    , m_requests(env.modelContext, liveRequests())
{
    connect(&m_requests, &LiveQueryBase::changed, this, &FeatureRequestBoard::requestsChanged);
    connect(&m_admin, &AdminModeManager::isActualAdminChanged, this, &FeatureRequestBoard::adminChanged);
}

void FeatureRequestBoard::setTitle(const QString& title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT formChanged();
}

void FeatureRequestBoard::setDescription(const QString& description)
{
    if (m_description == description)
        return;
    m_description = description;
    Q_EMIT formChanged();
}

bool FeatureRequestBoard::canSubmit() const
{
    return !m_title.trimmed().isEmpty() && !m_description.trimmed().isEmpty();
}

void FeatureRequestBoard::setSubmitting(bool submitting, std::optional<QString> error, bool success)
{
    m_isSubmitting = submitting;
    m_submitError = std::move(error);
    m_showSuccess = success;
    Q_EMIT formChanged();
}

QCoro::Task<void> FeatureRequestBoard::submit()
{
    if (!canSubmit() || m_isSubmitting)
        co_return;
    QPointer<FeatureRequestBoard> self(this);
    setSubmitting(true, std::nullopt, false);
    const Result<void> sent = co_await FeatureRequestCalls::submit(
        m_env.backend, m_env.modelContext, m_title.trimmed(), m_description.trimmed());
    if (!self)
        co_return;
    if (!sent) {
        setSubmitting(false, sent.error().message, false);
        co_return;
    }
    m_title.clear();
    m_description.clear();
    setSubmitting(false, std::nullopt, true);
    QTimer::singleShot(SuccessShownMs, this, [this] {
        if (!m_showSuccess)
            return;
        m_showSuccess = false;
        Q_EMIT formChanged();
    });
    co_await QCoro::sleepFor(std::chrono::milliseconds(ReloadAfterSubmitMs));
    if (self)
        co_await load();
}

QList<LocalFeatureRequest*> FeatureRequestBoard::requests()
{
    const Result<QList<LocalFeatureRequest*>>& rows = m_requests.results();
    return rows ? *rows : QList<LocalFeatureRequest*> {};
}

QCoro::Task<void> FeatureRequestBoard::load()
{
    co_await FeatureRequestCalls::fetch(m_env.backend, m_env.modelContext);
}

bool FeatureRequestBoard::showsAdminControls() const
{
    return m_admin.showsAdminControls();
}

QCoro::Task<void> FeatureRequestBoard::toggleVote(QUuid requestId)
{
    if (m_voting.contains(requestId))
        co_return;
    QPointer<FeatureRequestBoard> self(this);
    m_voting.insert(requestId);
    Q_EMIT votingChanged(requestId);
    // A refused vote leaves the count and mark as the store has them.
    (void)co_await FeatureRequestCalls::toggleVote(m_env.backend, m_env.modelContext, requestId);
    if (!self)
        co_return;
    m_voting.remove(requestId);
    Q_EMIT votingChanged(requestId);
}

QCoro::Task<void> FeatureRequestBoard::changeStatus(QUuid requestId, QString status)
{
    const Result<void> changed
        = co_await FeatureRequestCalls::updateStatus(m_env.backend, m_env.modelContext, requestId, status);
    if (!changed)
        Log::line(u"[Feedback]", Log::Marker::Failed,
            QStringLiteral("Failed to update status: ") + changed.error().message);
}

QCoro::Task<void> FeatureRequestBoard::remove(QUuid requestId)
{
    const Result<void> removed
        = co_await FeatureRequestCalls::remove(m_env.backend, m_env.modelContext, requestId);
    if (!removed)
        Log::line(u"[Feedback]", Log::Marker::Failed,
            QStringLiteral("Failed to delete request: ") + removed.error().message);
}

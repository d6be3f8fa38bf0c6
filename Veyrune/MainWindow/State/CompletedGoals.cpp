#include "CompletedGoals.h"

#include "MainWindowQueries.h"

#include "Veyrune/MainWindow/Lists/ItemStatus.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <functional>
#include <optional>
#include <utility>

namespace {

// Every listed goal's id and status ("todo" where it has none), in one read
// of two columns: a store of years holds hundreds of thousands of goals, and
// an object for each would cost more than the lists themselves.
void forEachListedStatus(
    MainWindowQueries& queries, const std::function<void(const QUuid&, const QString&)>& each)
{
    (void)queries.context().readValues(LocalGoal::entityDescription(),
        queries.goalsAll.descriptor().predicate, { QStringLiteral("localId"), QStringLiteral("status") },
        [&each](const QVariantList& row) {
            const QVariant& status = row.at(1);
            each(row.at(0).toUuid(),
                ItemStatus::lowered(
                    status.isNull() ? std::nullopt : std::optional<QString>(status.toString())));
        });
}

} // namespace

CompletedGoals::CompletedGoals(MainWindowQueries& queries, QObject* parent)
    : QObject(parent)
    , m_queries(queries)
{
    m_pass.setSingleShot(true);
    m_pass.setInterval(0);
    connect(&m_pass, &QTimer::timeout, this, &CompletedGoals::settle);
}

void CompletedGoals::seed()
{
    m_stale = false;
    m_changedSinceSeed = false;
    QHash<QUuid, QString> statuses;
    QSet<QUuid> done;
    forEachListedStatus(m_queries, [&](const QUuid& id, const QString& status) {
        statuses.insert(id, status);
        if (status == u"done")
            done.insert(id);
    });
    m_lastStatuses = std::move(statuses);
    if (done == m_hidden)
        return;
    m_hidden = std::move(done);
    Q_EMIT hiddenChanged();
}

void CompletedGoals::appeared()
{
    if (m_changedSinceSeed)
        seed();
}

void CompletedGoals::goalsChanged()
{
    m_changedSinceSeed = true;
    if (std::exchange(m_stale, true))
        return;
    m_pass.start();
}

void CompletedGoals::restored(const QUuid& goalId)
{
    settle();
    m_hidden.remove(goalId);
    Q_EMIT hiddenChanged();
}

const QSet<QUuid>& CompletedGoals::hidden()
{
    settle();
    return m_hidden;
}

const QHash<QUuid, QString>& CompletedGoals::lastStatuses()
{
    settle();
    return m_lastStatuses;
}

void CompletedGoals::settle()
{
    if (std::exchange(m_stale, false))
        pass();
}

void CompletedGoals::pass()
{
    QHash<QUuid, QString> statuses;
    forEachListedStatus(m_queries, [&](const QUuid& id, const QString& now) {
        statuses.insert(id, now);
        const QString before = m_lastStatuses.value(id, QStringLiteral("todo"));
        if (before != u"done" && now == u"done") {
            QTimer::singleShot(HideAfterMs, this, [this, id] {
                m_hidden.insert(id);
                Q_EMIT hiddenChanged();
            });
        } else if (now != u"done") {
            m_hidden.remove(id);
        }
    });
    m_lastStatuses = std::move(statuses);
    Q_EMIT passed();
}

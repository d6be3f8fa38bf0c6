#include "CompletedGoals.h"

#include "MainWindowQueries.h"

#include "Veyrune/MainWindow/Lists/GoalLists.h"

#include <utility>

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
    for (const LocalGoal* goal : MainWindowQueries::rows(m_queries.goalsAll)) {
        const QString status = GoalLists::statusOf(*goal);
        statuses.insert(goal->localId(), status);
        if (status == u"done")
            done.insert(goal->localId());
    }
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
    for (const LocalGoal* goal : MainWindowQueries::rows(m_queries.goalsAll)) {
        const QUuid id = goal->localId();
        const QString now = GoalLists::statusOf(*goal);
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
    }
    m_lastStatuses = std::move(statuses);
    Q_EMIT passed();
}

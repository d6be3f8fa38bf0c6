#include "CompletedGoals.h"

#include "MainWindowQueries.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <utility>

namespace {

// The listed goals that are done, in one read of their ids: a store of years
// holds hundreds of thousands of goals, and reading every one's status would
// cost more than the lists themselves; the status index finds the done ones.
QSet<QUuid> listedDone(MainWindowQueries& queries)
{
    QSet<QUuid> done;
    (void)queries.context().reader().readValues(LocalGoal::entityDescription(),
        queries.goalsAll.descriptor().predicate
            && Predicate::equalIgnoringCase(QStringLiteral("status"), QStringLiteral("done")),
        { QStringLiteral("localId") },
        [&done](const QVariantList& row) { done.insert(row.front().toUuid()); });
    return done;
}

// Those of `ids` that are listed goals now (a deleted one is not).
QSet<QUuid> listedAmong(MainWindowQueries& queries, const QSet<QUuid>& ids)
{
    QSet<QUuid> listed;
    if (ids.isEmpty())
        return listed;
    // Past what one statement binds every listed goal is read, and the ids are picked here.
    (void)queries.context().reader().readValues(LocalGoal::entityDescription(),
        queries.goalsAll.descriptor().predicate && Predicate::inIdsOrAll(QStringLiteral("localId"), ids),
        { QStringLiteral("localId") }, [&](const QVariantList& row) {
            const QUuid id = row.front().toUuid();
            if (ids.contains(id))
                listed.insert(id);
        });
    return listed;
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
    QSet<QUuid> done = listedDone(m_queries);
    m_lastDone = done;
    if (done == m_hidden && m_shownDone.isEmpty())
        return;
    m_hidden = std::move(done);
    m_shownDone.clear();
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
    m_shownDone.insert(goalId);
    Q_EMIT hiddenChanged();
}

const QSet<QUuid>& CompletedGoals::hidden()
{
    settle();
    return m_hidden;
}

const QSet<QUuid>& CompletedGoals::shownDone()
{
    settle();
    return m_shownDone;
}

const QSet<QUuid>& CompletedGoals::lastDone()
{
    settle();
    return m_lastDone;
}

void CompletedGoals::settle()
{
    if (std::exchange(m_stale, false))
        pass();
}

void CompletedGoals::pass()
{
    QSet<QUuid> done = listedDone(m_queries);
    // A goal turned done stays listed until its time to hide, unless it was hidden already (a
    // hidden goal deleted and brought back); each done goal is either hidden or shown, never
    // both. Goals turned done by the thousand (a pull) are not watched one by one: they are
    // hidden at once.
    QSet<QUuid> turnedDone;
    for (const QUuid& id : std::as_const(done))
        if (!m_lastDone.contains(id) && !m_hidden.contains(id))
            turnedDone.insert(id);
    if (m_shownDone.size() + turnedDone.size() > MostShownDone) {
        m_hidden.unite(turnedDone);
        turnedDone.clear();
    }
    for (const QUuid& id : std::as_const(turnedDone)) {
        m_shownDone.insert(id);
        QTimer::singleShot(HideAfterMs, this, [this, id] {
            m_hidden.insert(id);
            m_shownDone.remove(id);
            Q_EMIT hiddenChanged();
        });
    }
    // A hidden goal set back is listed at once; one no longer listed (deleted) stays in the set.
    QSet<QUuid> setBack;
    for (const QUuid& id : std::as_const(m_hidden))
        if (!done.contains(id))
            setBack.insert(id);
    for (const QUuid& id : listedAmong(m_queries, setBack))
        m_hidden.remove(id);
    m_shownDone.removeIf([&done](const QUuid& id) { return !done.contains(id); });
    m_lastDone = std::move(done);
    Q_EMIT passed();
}

#include "InstantQueue.h"

#include "Clock.h"
#include "ClockSettings.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <vector>

namespace {

qint64 steadyNow()
{
    return QDeadlineTimer::current().deadline();
}

} // namespace

InstantQueue::InstantQueue(qint64 longestWaitMs, QObject* parent)
    : QObject(parent)
    , m_longestWaitMs(longestWaitMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &InstantQueue::fireEnded);
    connect(&ClockSettings::instance(), &ClockSettings::changed, this, &InstantQueue::placeAgain);
}

void InstantQueue::add(const QString& key, const std::optional<QDateTime>& at)
{
    if (const auto earlier = m_waits.constFind(key); earlier != m_waits.cend())
        m_order.erase(earlier->slot);
    Wait& wait = m_waits[key];
    wait.at = at;
    place(key, wait);
    armNext();
}

void InstantQueue::remove(const QString& key)
{
    const auto found = m_waits.find(key);
    if (found == m_waits.end())
        return;
    m_order.erase(found->slot);
    m_waits.erase(found);
    armNext();
}

void InstantQueue::placeAgain()
{
    const std::map<Slot, QString> waiting = std::exchange(m_order, {});
    for (const auto& [slot, key] : waiting)
        place(key, m_waits[key]);
    m_armedFor.reset();
    armNext();
}

void InstantQueue::place(const QString& key, Wait& wait)
{
    const qint64 waitMs
        = wait.at ? std::clamp<qint64>(Clock::now().msecsTo(*wait.at), 0, m_longestWaitMs) : 0;
    wait.slot = { steadyNow() + waitMs, ++m_placed };
    m_order.emplace(wait.slot, key);
}

// Only a change of the first wait restarts the timer: starting one that ends
// before the others walks Qt's whole list of timers.
void InstantQueue::armNext()
{
    if (m_order.empty()) {
        m_timer.stop();
        m_armedFor.reset();
        return;
    }
    const Slot first = m_order.begin()->first;
    if (m_timer.isActive() && m_armedFor == first)
        return;
    m_armedFor = first;
    m_timer.start(int(std::clamp<qint64>(first.first - steadyNow(), 0, m_longestWaitMs)));
}

void InstantQueue::fireEnded()
{
    m_armedFor.reset();
    const qint64 now = steadyNow();
    std::vector<std::pair<Slot, QString>> ended;
    for (auto next = m_order.begin(); next != m_order.end() && next->first.first <= now; ++next)
        ended.emplace_back(*next);
    // What the listeners add or take away meanwhile counts from the next round.
    for (const auto& [slot, key] : ended) {
        const auto found = m_waits.find(key);
        if (found == m_waits.end() || found->slot != slot)
            continue;
        m_order.erase(slot);
        if (found->at && Clock::now() < *found->at) {
            place(key, *found);
            continue;
        }
        m_waits.erase(found);
        Q_EMIT due(key);
    }
    armNext();
}

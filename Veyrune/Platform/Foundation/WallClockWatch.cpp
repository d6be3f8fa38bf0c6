#include "WallClockWatch.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>

namespace {
// Checks run late when the event loop is busy; a drift below this is no jump.
constexpr qint64 toleranceMs = 2000;
} // namespace

WallClockWatch::WallClockWatch(std::chrono::milliseconds checkEvery, WallClock wallClock, QObject* parent)
    : QObject(parent)
    , m_wallClock(wallClock ? std::move(wallClock) : [] { return QDateTime::currentMSecsSinceEpoch(); })
{
    resetBaseline();
    m_timer.setInterval(checkEvery);
    connect(&m_timer, &QTimer::timeout, this, &WallClockWatch::check);
    m_timer.start();
}

void WallClockWatch::resetBaseline()
{
    m_elapsed.start();
    m_wallAtBaseline = m_wallClock();
    m_zone = QTimeZone::systemTimeZoneId();
}

void WallClockWatch::check()
{
    const qint64 drift = m_wallClock() - (m_wallAtBaseline + m_elapsed.elapsed());
    const bool zoneChanged = QTimeZone::systemTimeZoneId() != m_zone;
    if (std::abs(drift) <= toleranceMs && !zoneChanged)
        return;
    resetBaseline();
    Q_EMIT changed();
}

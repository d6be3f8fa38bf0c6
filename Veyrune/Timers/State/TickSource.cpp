#include "TickSource.h"

RepeatingTickSource::RepeatingTickSource(int intervalMs)
{
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
}

void RepeatingTickSource::start(std::function<void()> onTick)
{
    stop();
    m_connection = QObject::connect(&m_timer, &QTimer::timeout, std::move(onTick));
    m_timer.start();
}

void RepeatingTickSource::stop()
{
    m_timer.stop();
    QObject::disconnect(m_connection);
}

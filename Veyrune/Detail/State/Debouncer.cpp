#include "Debouncer.h"

Debouncer::Debouncer(std::chrono::milliseconds delay, QObject* parent)
    : QObject(parent)
    , m_delay(delay)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Debouncer::fire);
}

Debouncer::~Debouncer() = default;

void Debouncer::schedule(std::function<void()> work)
{
    m_work = std::move(work);
    m_timer.start(m_delay);
}

void Debouncer::flush()
{
    if (m_timer.isActive())
        fire();
}

void Debouncer::cancel()
{
    m_timer.stop();
    m_work = nullptr;
}

std::chrono::milliseconds Debouncer::remaining() const
{
    return std::chrono::milliseconds(m_timer.isActive() ? m_timer.remainingTime() : 0);
}

void Debouncer::fire()
{
    m_timer.stop();
    auto work = std::move(m_work);
    m_work = nullptr;
    if (work)
        work();
}

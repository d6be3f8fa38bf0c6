#include "GridDrag.h"

GridDrag::GridDrag(QObject* parent)
    : QObject(parent)
{
    m_hover.setSingleShot(true);
    m_hover.setInterval(hoverDelay);
    connect(&m_hover, &QTimer::timeout, this, [this] {
        if (m_zone)
            Q_EMIT paged(*m_zone == Zone::previous ? -7 : 7);
    });
}

std::optional<GridDrag::Zone> GridDrag::zoneAt(double x, double width)
{
    if (x < zoneWidth)
        return Zone::previous;
    if (x >= width - zoneWidth)
        return Zone::next;
    return std::nullopt;
}

void GridDrag::begin(bool week)
{
    forget();
    m_running = true;
    m_week = week;
}

void GridDrag::end()
{
    forget();
    m_running = false;
}

void GridDrag::moved(const QDateTime& slot, std::optional<Zone> zone)
{
    if (!m_running || !m_week)
        zone.reset();
    const std::optional<QDateTime> shown = zone || !slot.isValid() ? std::nullopt : std::optional(slot);
    if (zone != m_zone) {
        m_zone = zone;
        if (zone)
            m_hover.start();
        else
            m_hover.stop();
    }
    if (shown == m_slot)
        return;
    m_slot = shown;
    Q_EMIT changed();
}

void GridDrag::left()
{
    forget();
}

bool GridDrag::dropped()
{
    const bool lands = !m_zone;
    forget();
    return lands;
}

void GridDrag::forget()
{
    m_hover.stop();
    const bool shown = m_slot || m_zone;
    m_slot.reset();
    m_zone.reset();
    if (shown)
        Q_EMIT changed();
}

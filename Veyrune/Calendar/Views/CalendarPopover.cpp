#include "CalendarPopover.h"

CalendarPopover::CalendarPopover(QWidget& owner)
    : m_owner(owner)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(CloseMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_popover)
            m_popover->close();
    });
}

void CalendarPopover::open(
    const CalendarEventItem& item, const QRect& anchor, const QString& name, Closing closing)
{
    if (m_popover) {
        m_popover->disconnect(this);
        m_popover->close();
    }
    m_timer.stop();
    m_item = item;
    auto* popover = new ItemPopover(item.iconName(), item.color(), item.displayTitle(), &m_owner);
    popover->setObjectName(name);
    m_popover = popover;
    connect(popover, &ItemPopover::rowPressed, this, [this, item] {
        m_timer.stop();
        Q_EMIT rowPressed(item);
    });
    connect(popover, &ItemPopover::dismissed, this, [this] { m_timer.stop(); });
    popover->showBelow(QRect(m_owner.mapToGlobal(anchor.topLeft()), anchor.size()));
    if (closing == Closing::byItself)
        m_timer.start();
}

std::optional<QUuid> CalendarPopover::itemId() const
{
    if (!shown() || !m_item)
        return std::nullopt;
    return m_item->id();
}

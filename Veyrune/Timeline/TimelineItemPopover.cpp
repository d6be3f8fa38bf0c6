#include "Veyrune/Timeline/TimelineItemPopover.h"

#include "Veyrune/App/AppNotificationNames.h"
#include "Veyrune/Platform/Foundation/NotificationCenter.h"

TimelineItemPopover::TimelineItemPopover(
    const CalendarEventItem& item, NotificationCenter& center, QWidget* parent)
    : ItemPopover(item.popoverSymbol(), item.color(), item.displayTitle(), parent)
    , m_item(item)
{
    setObjectName(QStringLiteral("timelineItemPopover"));
    connect(this, &ItemPopover::rowPressed, this, [this, &center] { openEntity(m_item, center); });
}

void TimelineItemPopover::openEntity(const CalendarEventItem& item, NotificationCenter& center)
{
    center.post(AppNotification::OpenEntityFromTimeline, {},
        { { QStringLiteral("entityId"), QVariant::fromValue(item.originalId()) },
            { QStringLiteral("entityType"), item.typeLabel() } });
}

#include "Veyrune/Timeline/TimelineItemPopover.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Calendar/State/ItemDetailActions.h"

TimelineItemPopover::TimelineItemPopover(const CalendarEventItem& item, AppNotices& center, QWidget* parent)
    : ItemPopover(item.iconName(), item.color(), item.displayTitle(), parent)
    , m_item(item)
{
    setObjectName(QStringLiteral("timelineItemPopover"));
    connect(this, &ItemPopover::rowPressed, this, [this, &center] { openEntity(m_item, center); });
}

void TimelineItemPopover::openEntity(const CalendarEventItem& item, AppNotices& center)
{
    // A step's entry carries its item's id, so it opens as its item.
    const std::optional<ItemKind> kind = calendarItemKind(item.itemCase());
    Q_EMIT center.calendarEntryOpened(
        kind ? std::optional(ItemRef { *kind, item.originalId() }) : std::nullopt);
}

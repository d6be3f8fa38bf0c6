#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Theme/ItemPopover.h"

class NotificationCenter;

// A timeline item's popover; pressing its row asks the main window to open the item.
class TimelineItemPopover : public ItemPopover
{
    Q_OBJECT

public:
    TimelineItemPopover(const CalendarEventItem& item, NotificationCenter& center, QWidget* parent = nullptr);

    const CalendarEventItem& item() const { return m_item; }

    // Posts "OpenEntityFromTimeline" with the item's source id and its kind's label.
    static void openEntity(const CalendarEventItem& item, NotificationCenter& center);

private:
    CalendarEventItem m_item;
};

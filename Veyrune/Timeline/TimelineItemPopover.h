#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Theme/ItemPopover.h"

class AppNotices;

// A timeline item's popover; pressing its row asks the main window to open the item.
class TimelineItemPopover : public ItemPopover
{
    Q_OBJECT

public:
    TimelineItemPopover(const CalendarEventItem& item, AppNotices& center, QWidget* parent = nullptr);

    const CalendarEventItem& item() const { return m_item; }

    // Asks the window to show the item's record in the calendar (a step's as its item's).
    static void openEntity(const CalendarEventItem& item, AppNotices& center);

private:
    CalendarEventItem m_item;
};

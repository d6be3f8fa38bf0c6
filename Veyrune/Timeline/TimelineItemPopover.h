#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QFrame>

class NotificationCenter;

// A clicked item's popover: one row with the kind's symbol in the item's
// colour, its title (wrapping, never cut) and a chevron. Pressing the row
// closes the popover and asks the main window to open the item; clicking
// elsewhere or Escape only closes it.
class TimelineItemPopover : public QFrame
{
    Q_OBJECT

public:
    TimelineItemPopover(const CalendarEventItem& item, NotificationCenter& center, QWidget* parent = nullptr);

    const CalendarEventItem& item() const { return m_item; }
    // Shows the popover under `anchor` (global coordinates), its arrow side on the anchor's bottom edge.
    void showBelow(const QRect& anchor);

    // Posts "OpenEntityFromTimeline" with the item's source id and its kind's label.
    static void openEntity(const CalendarEventItem& item, NotificationCenter& center);

Q_SIGNALS:
    void rowPressed();
    void dismissed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    CalendarEventItem m_item;
    NotificationCenter& m_center;
    bool m_pressed = false;
};

#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QList>

// Where each timed item sits vertically in the strip's item band: items that
// overlap (through a chain) share a group, and a group splits the band into
// equal rows in the order its members joined.
namespace TimelineLayout {

struct EventLayout
{
    int column = 0;
    int totalColumns = 1;
    double yOffset = 0.0;
    double height = 0.0;
};

struct ProcessedEvent
{
    CalendarEventItem event;
    EventLayout layout;
};

// The band below the label row, less 4 pixels at the bottom.
double bandHeight(double timelineHeight);

// Every item but sleep, unavailable and reminders, grouped by overlap: the
// groups in creation order, each group's members in join order.
QList<ProcessedEvent> processedEvents(const QList<CalendarEventItem>& events, double timelineHeight);

// Reminders are markers, in the order given.
QList<CalendarEventItem> reminderEvents(const QList<CalendarEventItem>& events);

// Sleep and unavailable periods: the zone layer under the items.
QList<CalendarEventItem> zoneEvents(const QList<CalendarEventItem>& events);

} // namespace TimelineLayout

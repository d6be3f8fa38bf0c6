#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Scheduling/ClockText.h"

#include <QList>
#include <QTimeZone>

// Cuts every item that runs over several days into one piece per day, all
// with the item's id and its whole span: the first day from the item's start
// to bed time, the days between from wake to bed time, the last from wake time
// to the item's end. Sleep, unavailable, open-ended and one-day items stay
// whole. A piece that the waking hours would turn inside out (an item starting
// after bed time) is cut to the day's own bounds instead; an empty one is left out.
QList<CalendarEventItem> splitMultiDayItems(const QList<CalendarEventItem>& items, HourMinute wake,
    HourMinute bed, const QTimeZone& zone = QTimeZone::systemTimeZone());

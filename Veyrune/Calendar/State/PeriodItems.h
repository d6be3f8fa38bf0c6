#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Scheduling/ClockText.h"

#include <QList>
#include <QTimeZone>

struct VisibleRange;

// The nights on the calendar: for each day of the range (the day starting at
// its end included) one block from midnight to the wake time and, when the
// wake time comes first, one from the bed time to 23:59:59.
QList<CalendarEventItem> sleepItems(const VisibleRange& range, HourMinute wake, HourMinute bed,
    const QTimeZone& zone = QTimeZone::systemTimeZone());

// The user's declared unavailable periods on each day of the range whose
// weekday they name (all days when they name none), block by block.
QList<CalendarEventItem> unavailableItems(const QList<HabitUnavailableBlock>& blocks,
    const VisibleRange& range, const QTimeZone& zone = QTimeZone::systemTimeZone());

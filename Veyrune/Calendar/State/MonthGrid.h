#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTimeZone>

// The most chips a day of the month shows; it counts the rest as "+N more", which opens the day.
constexpr int monthChipsPerDay = 100;

// The days a month's grid shows: whole weeks from the week holding the 1st
// (in the user's first weekday) to the week holding the last day: 28, 35 or 42.
QList<QDate> monthGridDays(QDate anyDayOfMonth, Qt::DayOfWeek firstDay);

// The items starting on the day, periods left out: hand-placed first, each group by start.
QList<CalendarEventItem> dayItems(
    const QList<CalendarEventItem>& items, QDate day, const QTimeZone& zone = QTimeZone::systemTimeZone());
// The same for every day at once, by the day each item starts on.
QHash<QDate, QList<CalendarEventItem>> itemsByDay(
    const QList<CalendarEventItem>& items, const QTimeZone& zone = QTimeZone::systemTimeZone());

// One dot per kind of item on a day of the year view.
struct DayMarker
{
    QColor color;
    // "goal" (goals and their steps), "task", "event", "appointment", "reminder", "habit", "odyssey",
    // "holiday".
    QString kind;

    friend bool operator==(const DayMarker&, const DayMarker&) = default;
};

// The first three kinds met among the day's ordered items, in the colour of the first item of each.
QList<DayMarker> dayMarkers(const QList<CalendarEventItem>& orderedDayItems);

// The word of an item's kind in the year view's markers.
QString kindWord(const CalendarEventItem& item);

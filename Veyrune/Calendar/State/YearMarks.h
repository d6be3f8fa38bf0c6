#pragma once

#include "CalendarFilterRules.h"
#include "MonthGrid.h"
#include "VisibleRange.h"

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QTimeZone>

class CalendarSettings;
class ModelContext;

// What the year view draws on each day: the dots of the day's first three kinds
// (`dayMarkers` of the day's items) and how many items start on it. The goals,
// tasks, events and appointments that stand on one day just as they are stored (no
// repeat, step, block or length of their own, open, over no midnight) are counted
// by the store, day by day, which hands on the first of each day alone; only the
// rest (series, records with steps or blocks, items over several days, reminders,
// habits, odysseys) are read and built as the other views build them. A year of a
// person's items so comes as a few hundred rows a kind, not an object an item.
class YearMarks
{
public:
    YearMarks() = default;

    // The marks of `range` (a year's) through `filter`, from the store as it stands now.
    static YearMarks read(ModelContext& context, const VisibleRange& range,
        const CalendarFilterSelection& filter, const CalendarSettings& settings, const QTimeZone& zone);

    // The day's dots with its holidays, which come after the items of their moment.
    QList<DayMarker> markersOf(QDate day, const QList<CalendarEventItem>& holidays = {}) const;
    // How many items start on the day, holidays aside.
    int countOn(QDate day) const { return m_days.value(day).count; }
    // The days that hold an item.
    QList<QDate> days() const { return m_days.keys(); }

    // Where an item stands among its day's: its DayOrder, then where the calendar's
    // list of items holds it (by kind, a record before its steps and blocks, the newest
    // edit first), so that the first of a kind is the one the other views show first.
    struct Place
    {
        DayOrder order;
        int group = 0;
        qint64 olderBy = 0;
        qint64 index = 0;

        friend bool operator<(const Place& a, const Place& b);
    };
    struct First
    {
        Place place;
        QColor color;
        QString kind;
    };

private:
    struct Day
    {
        int count = 0;
        // The first of each kind met on the day, in no set order.
        QList<First> firsts;
    };
    void add(QDate day, int count, First first);

    QHash<QDate, Day> m_days;
};

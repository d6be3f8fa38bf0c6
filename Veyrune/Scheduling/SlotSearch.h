#pragma once

#include "ClockText.h"
#include "FreeSlot.h"

#include <QDateTime>
#include <QList>

#include <map>
#include <vector>

class AutoScheduler;
class CalendarEventItem;

// Busy time as milliseconds since the epoch. An item without an end lasts an
// hour; one that ends before it starts lasts no time.
struct BusySpan
{
    qint64 start = 0;
    qint64 end = 0;
};

// The spans of the items with a valid start, in start order (equal starts keep
// their given order).
std::vector<BusySpan> busySpans(const QList<CalendarEventItem>& items);

// The free stretches of at least 30 whole minutes that `spans` (in start order)
// leave between `windowStart` and `windowEnd`. Nothing reaches past the window's
// end, not even the gap before an item that starts after it.
std::vector<std::pair<qint64, qint64>> freeGaps(
    qint64 windowStart, qint64 windowEnd, const BusySpan* first, const BusySpan* last);

// The free-slot search of one run. Every item of a run searches the same busy
// items with the same now, so each day's window and gaps are worked out once
// and every search after the first reads them; each search still logs what a
// search logs.
class SlotSearch
{
public:
    SlotSearch(const AutoScheduler& scheduler, const QList<CalendarEventItem>& existingItems, QDateTime now);

    // The free slots from the day that holds `start` through the day that holds
    // `end`, in day and time order. The slots live as long as the search.
    QList<const FreeSlot*> slots(const QDateTime& start, const QDateTime& end);

private:
    struct Day
    {
        // Midnight, or the day's first existing time; invalid when the calendar cannot form the day.
        QDateTime start;
        // Whether the wake moment and the day end exist and the effective start lies before the end.
        bool opens = false;
        QDateTime effectiveStart;
        bool isWeekend = false;
        std::vector<FreeSlot> slots;
        // The lines a search logs for the day, made once: every item's search repeats them.
        QString firstSlotLines[2];
        QString foundLine;
    };

    const Day& day(QDate date);
    Day makeDay(QDate date) const;
    std::optional<QDateTime> dayEnd(QDate date) const;
    QDateTime effectiveStart(QDate date, const QDateTime& wake) const;
    std::vector<FreeSlot> daySlots(const QDateTime& windowStart, const QDateTime& windowEnd) const;

    const AutoScheduler& m_scheduler;
    QDateTime m_now;
    QDate m_today;
    HourMinute m_wake { 6, 0 };
    HourMinute m_bed { 0, 0 };
    bool m_wakeFromPreferences = false;
    bool m_bedFromPreferences = false;
    bool m_crossesMidnight = false;
    QString m_timeLines[2];
    std::vector<BusySpan> m_busy;
    qint64 m_longestBusy = 0;
    std::map<qint64, Day> m_days;
};

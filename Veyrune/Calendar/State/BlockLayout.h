#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QTimeZone>

// Side-by-side columns of the timed items of one day. Daily pieces share
// their item's id, so an entry is keyed by the id and the piece's start.
class BlockLayout
{
public:
    struct Key
    {
        QUuid id;
        QDateTime start;

        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.id, key.start); }
    };

    struct Entry
    {
        CalendarEventItem item;
        int column = 0;
        int totalColumns = 1;
    };

    BlockLayout() = default;
    // Sleep, unavailable and reminder items take no column. First fit in
    // order of start (longer first on equal starts); an item's column count
    // covers the items that overlap it, and is always past its own column.
    explicit BlockLayout(const QList<CalendarEventItem>& items);

    const QList<Entry>& entries() const { return m_entries; }
    const Entry* entryFor(const CalendarEventItem& item) const;

    static Key keyOf(const CalendarEventItem& item) { return { item.id(), item.startDate() }; }
    // Strict on both ends; a missing end counts as one hour.
    static bool overlaps(const CalendarEventItem& a, const CalendarEventItem& b);

private:
    QList<Entry> m_entries;
    QHash<Key, qsizetype> m_index;
};

// A day of the grid and the instants it starts and ends at, worked out once per layout.
struct DayBounds
{
    QDate day;
    QDateTime start;
    QDateTime end;

    static DayBounds of(QDate day, const QTimeZone& zone = QTimeZone::systemTimeZone());
};

// Whether the item is drawn in the day's time grid: not all-day, and starting on
// the day or running into it from an earlier one. `localStart` is the item's
// start read in the grid's zone.
bool isTimedOnDay(const CalendarEventItem& item, const QDateTime& localStart, const DayBounds& day);
bool isTimedOnDay(
    const CalendarEventItem& item, QDate day, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The vertical place of an item in a day's grid, `hourHeight` points an hour from midnight.
struct BlockSpan
{
    double top = 0;
    double height = 0;
};
// Open-ended items are an hour high; reversed ones a quarter; others cut to the day, at least a quarter hour.
BlockSpan blockSpan(
    const CalendarEventItem& item, const QDateTime& localStart, const DayBounds& day, double hourHeight);
BlockSpan blockSpan(const CalendarEventItem& item, QDate day, double hourHeight,
    const QTimeZone& zone = QTimeZone::systemTimeZone());

// The block's horizontal place in a column `width` wide from `left`: its
// slot of the shared width, less `gap` points, never narrower than `narrowest`.
struct ColumnSlot
{
    double left = 0;
    double width = 0;
};
ColumnSlot columnSlot(
    const BlockLayout::Entry& entry, double left, double width, double gap, double narrowest = 0);

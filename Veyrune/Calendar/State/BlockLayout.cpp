#include "BlockLayout.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <algorithm>

namespace {

QDateTime endOrHour(const CalendarEventItem& item)
{
    return item.endDate().value_or(item.startDate().addSecs(3600));
}

bool takesColumn(const CalendarEventItem& item)
{
    using Case = CalendarEventItem::Case;
    return !item.isPeriod() && item.itemCase() != Case::reminder;
}

} // namespace

bool BlockLayout::overlaps(const CalendarEventItem& a, const CalendarEventItem& b)
{
    return a.startDate() < endOrHour(b) && b.startDate() < endOrHour(a);
}

BlockLayout::BlockLayout(const QList<CalendarEventItem>& items)
{
    // Each item's bounds as numbers, read once: the overlap tests run on them.
    struct Span
    {
        qint64 start;
        qint64 end;
        qint64 layoutEnd;
        qsizetype index;
    };
    std::vector<Span> spans;
    spans.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!takesColumn(items[i]))
            continue;
        const qint64 start = items[i].startDate().toMSecsSinceEpoch();
        const std::optional<QDateTime> end = items[i].endDate();
        spans.push_back({ start, end ? end->toMSecsSinceEpoch() : start + 3600 * 1000,
            end ? end->toMSecsSinceEpoch() : start, i });
    }
    // Equal starts and lengths keep the display order, where items placed by hand come before
    // auto-scheduled ones, so a hand-placed item keeps the first column on a tie.
    std::stable_sort(spans.begin(), spans.end(), [&items](const Span& a, const Span& b) {
        if (a.start != b.start)
            return a.start < b.start;
        if (a.layoutEnd - a.start != b.layoutEnd - b.start)
            return a.layoutEnd - a.start > b.layoutEnd - b.start;
        return !items[a.index].isAutoScheduled() && items[b.index].isAutoScheduled();
    });
    const auto overlap = [](const Span& a, const Span& b) { return a.start < b.end && b.start < a.end; };

    std::vector<std::vector<size_t>> columns;
    std::vector<int> columnOf(spans.size(), 0);
    for (size_t i = 0; i < spans.size(); ++i) {
        const auto free
            = std::find_if(columns.begin(), columns.end(), [&](const std::vector<size_t>& column) {
                  return std::none_of(column.cbegin(), column.cend(),
                      [&](size_t member) { return overlap(spans[member], spans[i]); });
              });
        columnOf[i] = int(free - columns.begin());
        if (free == columns.end())
            columns.emplace_back();
        columns[columnOf[i]].push_back(i);
    }

    m_entries.reserve(qsizetype(spans.size()));
    for (size_t i = 0; i < spans.size(); ++i) {
        // A zero-length item overlaps nothing, not even itself: its own column still counts.
        int total = columnOf[i] + 1;
        for (size_t j = 0; j < spans.size(); ++j)
            if (overlap(spans[i], spans[j]))
                total = std::max(total, columnOf[j] + 1);
        const CalendarEventItem& item = items[spans[i].index];
        m_index.insert(keyOf(item), m_entries.size());
        m_entries.append({ item, columnOf[i], total });
    }
}

const BlockLayout::Entry* BlockLayout::entryFor(const CalendarEventItem& item) const
{
    const auto found = m_index.constFind(keyOf(item));
    return found == m_index.cend() ? nullptr : &m_entries[*found];
}

DayBounds DayBounds::of(QDate day, const QTimeZone& zone)
{
    return { day, LocalCalendar::startOfDay(day, zone), LocalCalendar::startOfDay(day.addDays(1), zone) };
}

bool isTimedOnDay(const CalendarEventItem& item, const QDateTime& localStart, const DayBounds& day)
{
    if (item.isAllDayAt(localStart))
        return false;
    if (localStart.date() == day.day)
        return true;
    const std::optional<QDateTime> end = item.endDate();
    return end && item.startDate()<day.end&& * end> day.start;
}

bool isTimedOnDay(const CalendarEventItem& item, QDate day, const QTimeZone& zone)
{
    return isTimedOnDay(item, item.startDate().toTimeZone(zone), DayBounds::of(day, zone));
}

BlockSpan blockSpan(
    const CalendarEventItem& item, const QDateTime& localStart, const DayBounds& day, double hourHeight)
{
    const QTime clock = localStart.time();
    const double top
        = localStart.date() == day.day ? hourHeight * clock.hour() + clock.minute() / 60.0 * hourHeight : 0.0;
    const std::optional<QDateTime> end = item.endDate();
    const double quarter = hourHeight * 0.25;
    if (!end)
        return { top, hourHeight };
    if (*end < item.startDate())
        return { top, quarter };
    const QDateTime from = std::max(day.start, item.startDate());
    const QDateTime to = std::min(day.end, *end);
    const qint64 seconds = from.secsTo(to);
    return { top, seconds >= 0 ? std::max(seconds / 3600.0 * hourHeight, quarter) : quarter };
}

BlockSpan blockSpan(const CalendarEventItem& item, QDate day, double hourHeight, const QTimeZone& zone)
{
    return blockSpan(item, item.startDate().toTimeZone(zone), DayBounds::of(day, zone), hourHeight);
}

ColumnSlot columnSlot(
    const BlockLayout::Entry& entry, double left, double width, double gap, double narrowest)
{
    const double slot = std::max(0.0, width) / std::max(1, entry.totalColumns);
    return { left + entry.column * slot, std::max(narrowest, slot - gap) };
}

#include "BlockLayout.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <algorithm>

namespace {

QDateTime endOrHour(const CalendarEventItem& item)
{
    return item.endDate().value_or(item.startDate().addSecs(3600));
}

qint64 layoutLength(const CalendarEventItem& item)
{
    return item.startDate().secsTo(item.endDate().value_or(item.startDate()));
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
    QList<CalendarEventItem> ordered;
    std::copy_if(items.cbegin(), items.cend(), std::back_inserter(ordered), takesColumn);
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const CalendarEventItem& a, const CalendarEventItem& b) {
            if (a.startDate() != b.startDate())
                return a.startDate() < b.startDate();
            return layoutLength(a) > layoutLength(b);
        });

    QList<QList<qsizetype>> columns;
    QList<int> columnOf(ordered.size(), 0);
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const auto fits = [&](const QList<qsizetype>& column) {
            return std::none_of(column.cbegin(), column.cend(),
                [&](qsizetype member) { return overlaps(ordered[member], ordered[i]); });
        };
        const auto free = std::find_if(columns.begin(), columns.end(), fits);
        columnOf[i] = int(free - columns.begin());
        if (free == columns.end())
            columns.append(QList<qsizetype> {});
        columns[columnOf[i]].append(i);
    }

    m_entries.reserve(ordered.size());
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        // A zero-length item overlaps nothing, not even itself: its own column still counts.
        int total = columnOf[i] + 1;
        for (qsizetype j = 0; j < ordered.size(); ++j)
            if (overlaps(ordered[i], ordered[j]))
                total = std::max(total, columnOf[j] + 1);
        m_index.insert(keyOf(ordered[i]), m_entries.size());
        m_entries.append({ ordered[i], columnOf[i], total });
    }
}

const BlockLayout::Entry* BlockLayout::entryFor(const CalendarEventItem& item) const
{
    const auto found = m_index.constFind(keyOf(item));
    return found == m_index.cend() ? nullptr : &m_entries[*found];
}

bool isTimedOnDay(const CalendarEventItem& item, QDate day, const QTimeZone& zone)
{
    if (item.isAllDay(zone))
        return false;
    if (item.startDate().toTimeZone(zone).date() == day)
        return true;
    const std::optional<QDateTime> end = item.endDate();
    if (!end)
        return false;
    const QDateTime dayStart = LocalCalendar::startOfDay(day, zone);
    const QDateTime dayEnd = LocalCalendar::startOfDay(day.addDays(1), zone);
    return item.startDate()<dayEnd&& * end> dayStart;
}

BlockSpan blockSpan(const CalendarEventItem& item, QDate day, double hourHeight, const QTimeZone& zone)
{
    const QDateTime start = item.startDate().toTimeZone(zone);
    const double top = start.date() == day
        ? hourHeight * start.time().hour() + start.time().minute() / 60.0 * hourHeight
        : 0.0;
    const std::optional<QDateTime> end = item.endDate();
    const double quarter = hourHeight * 0.25;
    if (!end)
        return { top, hourHeight };
    if (*end < item.startDate())
        return { top, quarter };
    const QDateTime dayStart = LocalCalendar::startOfDay(day, zone);
    const QDateTime dayEnd = LocalCalendar::startOfDay(day.addDays(1), zone);
    const QDateTime from = std::max(dayStart, item.startDate());
    const QDateTime to = std::min(dayEnd, *end);
    const qint64 seconds = from.secsTo(to);
    return { top, seconds >= 0 ? std::max(seconds / 3600.0 * hourHeight, quarter) : quarter };
}

ColumnSlot columnSlot(const BlockLayout::Entry& entry, double left, double width, double gap)
{
    const double slot = std::max(0.0, width) / std::max(1, entry.totalColumns);
    return { left + entry.column * slot, std::max(0.0, slot - gap) };
}

#include "MonthGrid.h"

#include "CalendarFilterRules.h"
#include "VisibleRange.h"

#include <algorithm>

QList<QDate> monthGridDays(QDate anyDayOfMonth, Qt::DayOfWeek firstDay)
{
    if (!anyDayOfMonth.isValid())
        return {};
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    const QDate start = startOfWeek(first, firstDay);
    const qint64 offset = start.daysTo(first);
    const qint64 rows = (first.daysInMonth() + offset + 6) / 7;
    QList<QDate> days;
    days.reserve(rows * 7);
    for (qint64 i = 0; i < rows * 7; ++i)
        if (const QDate day = start.addDays(i); day.isValid())
            days.append(day);
    return days;
}

QHash<QDate, QList<CalendarEventItem>> itemsByDay(
    const QList<CalendarEventItem>& items, const QTimeZone& zone)
{
    QHash<QDate, QList<CalendarEventItem>> days;
    for (const CalendarEventItem& item : items)
        if (!item.isPeriod())
            days[item.startDate().toTimeZone(zone).date()].append(item);
    for (auto day = days.begin(); day != days.end(); ++day)
        sortCalendarItems(*day);
    return days;
}

QList<CalendarEventItem> dayItems(const QList<CalendarEventItem>& items, QDate day, const QTimeZone& zone)
{
    return itemsByDay(items, zone).value(day);
}

QString kindWord(const CalendarEventItem& item)
{
    // A step counts as its item's kind.
    if (const auto shown = item.itemKind())
        return ItemKinds::title(shown->kind).toLower();
    switch (item.itemCase()) {
    case CalendarEventItem::Case::sleepBlock:
        return QStringLiteral("sleep");
    case CalendarEventItem::Case::unavailableBlock:
        return QStringLiteral("unavailable");
    default:
        return QStringLiteral("holiday");
    }
}

QList<DayMarker> dayMarkers(const QList<CalendarEventItem>& orderedDayItems)
{
    QList<DayMarker> markers;
    for (const CalendarEventItem& item : orderedDayItems) {
        const QString kind = kindWord(item);
        if (std::none_of(
                markers.cbegin(), markers.cend(), [&](const DayMarker& m) { return m.kind == kind; }))
            markers.append({ item.color(), kind });
        if (markers.size() == 3)
            break;
    }
    return markers;
}

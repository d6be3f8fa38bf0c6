#include "PeriodItems.h"

#include "CalendarSettings.h"
#include "VisibleRange.h"
#include "ZoneClock.h"

#include "Veyrune/Platform/Foundation/FreshUuid.h"
#include "Veyrune/Theme/State/ColorNames.h"

namespace {

// Each day from the day of the range's start while the day has not passed its end.
template <typename PerDay>
void forEachDay(const VisibleRange& range, ZoneClock& clock, PerDay perDay)
{
    const QDate first = clock.dateOf(range.start);
    for (QDate day = first; day.isValid(); day = day.addDays(1)) {
        const QDateTime start = clock.startOfDay(day);
        if (!start.isValid() || start > range.end)
            return;
        perDay(day, start);
    }
}

CalendarEventItem::Period period(const QString& title, const QDateTime& start, const QDateTime& end)
{
    return { freshUuid(), title, start, end, ColorNames::colorFromName(QStringLiteral("gray")) };
}

} // namespace

QList<CalendarEventItem> sleepItems(
    const VisibleRange& range, HourMinute wake, HourMinute bed, const QTimeZone& zone)
{
    QList<CalendarEventItem> items;
    const QString title = QStringLiteral("Sleep");
    ZoneClock clock(zone);
    forEachDay(range, clock, [&](QDate day, const QDateTime& midnight) {
        if (const QDateTime morningEnd = clockOn(day, wake, clock); morningEnd.isValid())
            items.append(CalendarEventItem::sleepBlock(period(title, midnight, morningEnd)));
        if (wake.hour * 60 + wake.minute >= bed.hour * 60 + bed.minute)
            return;
        const QDateTime evening = clockOn(day, bed, clock);
        const QDateTime lastSecond = clock.at(day, QTime(23, 59, 59));
        if (evening.isValid() && lastSecond.isValid())
            items.append(CalendarEventItem::sleepBlock(period(title, evening, lastSecond)));
    });
    return items;
}

QList<CalendarEventItem> unavailableItems(
    const QList<HabitUnavailableBlock>& blocks, const VisibleRange& range, const QTimeZone& zone)
{
    QList<CalendarEventItem> items;
    ZoneClock clock(zone);
    for (const HabitUnavailableBlock& block : blocks) {
        const auto from = parseHourMinute(block.startTime);
        const auto to = parseHourMinute(block.endTime);
        if (!from || !to)
            continue;
        const QString title = block.label.isEmpty() ? QStringLiteral("Unavailable") : block.label;
        forEachDay(range, clock, [&](QDate day, const QDateTime&) {
            if (!block.appliesOn(day.dayOfWeek() % 7))
                return;
            const QDateTime start = clockOn(day, *from, clock);
            const QDateTime end = clockOn(day, *to, clock);
            if (start.isValid() && end.isValid())
                items.append(CalendarEventItem::unavailableBlock(period(title, start, end)));
        });
    }
    return items;
}

#include "DailyPieces.h"

#include "CalendarSettings.h"
#include "ZoneClock.h"

#include <algorithm>

namespace {

struct Piece
{
    QDateTime start;
    QDateTime end;
};

// The waking-hours piece of `day`, falling back to the day's own bounds when the hours turn it inside out.
std::optional<Piece> pieceOn(QDate day, const QDateTime& start, const QDateTime& end, QDate first, QDate last,
    HourMinute wake, HourMinute bed, ZoneClock& clock)
{
    const QDateTime dayStart = clock.startOfDay(day);
    const QDateTime nextDay = clock.startOfDay(day.addDays(1));
    const QDateTime wakeTime = clockOn(day, wake, clock);
    const QDateTime bedTime = clockOn(day, bed, clock);
    Piece piece;
    if (day == first) {
        piece = { start, bedTime.isValid() ? std::min(end, bedTime) : end };
    } else if (day == last) {
        piece = { wakeTime.isValid() ? wakeTime : start, end };
    } else {
        piece = wakeTime.isValid() && bedTime.isValid() ? Piece { wakeTime, bedTime }
                                                        : Piece { dayStart, nextDay };
    }
    if (piece.start < piece.end)
        return piece;
    piece = { std::max(start, dayStart), std::min(end, nextDay) };
    if (piece.start < piece.end)
        return piece;
    return std::nullopt;
}

} // namespace

QList<CalendarEventItem> splitMultiDayItems(
    const QList<CalendarEventItem>& items, HourMinute wake, HourMinute bed, const QTimeZone& zone)
{
    QList<CalendarEventItem> result;
    result.reserve(items.size());
    ZoneClock clock(zone);
    for (const CalendarEventItem& item : items) {
        const std::optional<QDateTime> end = item.endDate();
        if (item.isPeriod() || !end) {
            result.append(item);
            continue;
        }
        const QDate first = clock.dateOf(item.startDate());
        const QDate last = clock.dateOf(*end);
        if (first >= last) {
            result.append(item);
            continue;
        }
        for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1)) {
            if (const auto piece = pieceOn(day, item.startDate(), *end, first, last, wake, bed, clock))
                result.append(item.withDates(piece->start, piece->end));
        }
    }
    return result;
}

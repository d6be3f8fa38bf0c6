#include "DailyPieces.h"

#include "CalendarSettings.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

namespace {

struct Piece
{
    QDateTime start;
    QDateTime end;
};

// The waking-hours piece of `day`, falling back to the day's own bounds when the hours turn it inside out.
std::optional<Piece> pieceOn(QDate day, const QDateTime& start, const QDateTime& end, QDate first, QDate last,
    HourMinute wake, HourMinute bed, const QTimeZone& zone)
{
    const QDateTime dayStart = LocalCalendar::startOfDay(day, zone);
    const QDateTime nextDay = LocalCalendar::startOfDay(day.addDays(1), zone);
    const QDateTime wakeTime = clockOn(day, wake, zone);
    const QDateTime bedTime = clockOn(day, bed, zone);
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
    for (const CalendarEventItem& item : items) {
        const std::optional<QDateTime> end = item.endDate();
        const QDate first = item.startDate().toTimeZone(zone).date();
        if (item.isPeriod() || !end || first >= end->toTimeZone(zone).date()) {
            result.append(item);
            continue;
        }
        const QDate last = end->toTimeZone(zone).date();
        for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1)) {
            if (const auto piece = pieceOn(day, item.startDate(), *end, first, last, wake, bed, zone))
                result.append(item.withDates(piece->start, piece->end));
        }
    }
    return result;
}

#include "DailyPieces.h"

#include "CalendarSettings.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <array>
#include <limits>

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

// The local date of instants, for a run of items that mostly fall within a few days. Converting
// each date-time to the zone costs a zone lookup; between two offset changes the date is plain
// arithmetic on the instant, so the lookup is made once per stretch of one offset. A few
// stretches are kept, since items come unsorted and a range may hold a change of offset.
class LocalDates
{
public:
    explicit LocalDates(const QTimeZone& zone)
        : m_zone(zone)
        , m_listsChanges(zone.isValid() && zone.hasTransitions())
    { }

    QDate of(const QDateTime& time)
    {
        if (!time.isValid() || !m_listsChanges)
            return time.toTimeZone(m_zone).date();
        const qint64 at = time.toMSecsSinceEpoch();
        const Stretch* stretch = known(at);
        if (!stretch)
            stretch = learn(time, at);
        if (!stretch)
            return time.toTimeZone(m_zone).date();
        constexpr qint64 msecsPerDay = 86'400'000;
        constexpr qint64 julianDayOfEpoch = 2'440'588;
        const qint64 local = at + qint64(stretch->offset) * 1000;
        const qint64 days = local / msecsPerDay - (local % msecsPerDay < 0 ? 1 : 0);
        return QDate::fromJulianDay(days + julianDayOfEpoch);
    }

private:
    struct Stretch
    {
        qint64 from = 0;
        qint64 to = 0;
        int offset = 0;
    };

    const Stretch* known(qint64 at) const
    {
        for (qsizetype k = 0; k < m_count; ++k)
            if (at >= m_stretches[k].from && at < m_stretches[k].to)
                return &m_stretches[k];
        return nullptr;
    }

    const Stretch* learn(const QDateTime& time, qint64 at)
    {
        constexpr qint64 unbounded = std::numeric_limits<qint64>::max();
        const QTimeZone::OffsetData before = m_zone.previousTransition(time.addMSecs(1));
        const QTimeZone::OffsetData after = m_zone.nextTransition(time);
        const Stretch stretch { before.atUtc.isValid() ? before.atUtc.toMSecsSinceEpoch() : -unbounded,
            after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch() : unbounded, m_zone.offsetFromUtc(time) };
        // Should the zone's answers not hold the instant, its date is converted as before.
        if (at < stretch.from || at >= stretch.to)
            return nullptr;
        Stretch& slot = m_stretches[m_next];
        slot = stretch;
        m_next = (m_next + 1) % qsizetype(m_stretches.size());
        m_count = std::min(m_count + 1, qsizetype(m_stretches.size()));
        return &slot;
    }

    const QTimeZone& m_zone;
    const bool m_listsChanges;
    std::array<Stretch, 4> m_stretches {};
    qsizetype m_count = 0;
    qsizetype m_next = 0;
};

} // namespace

QList<CalendarEventItem> splitMultiDayItems(
    const QList<CalendarEventItem>& items, HourMinute wake, HourMinute bed, const QTimeZone& zone)
{
    QList<CalendarEventItem> result;
    result.reserve(items.size());
    LocalDates dates(zone);
    for (const CalendarEventItem& item : items) {
        const std::optional<QDateTime> end = item.endDate();
        if (item.isPeriod() || !end) {
            result.append(item);
            continue;
        }
        const QDate first = dates.of(item.startDate());
        const QDate last = dates.of(*end);
        if (first >= last) {
            result.append(item);
            continue;
        }
        for (QDate day = first; day.isValid() && day <= last; day = day.addDays(1)) {
            if (const auto piece = pieceOn(day, item.startDate(), *end, first, last, wake, bed, zone))
                result.append(item.withDates(piece->start, piece->end));
        }
    }
    return result;
}

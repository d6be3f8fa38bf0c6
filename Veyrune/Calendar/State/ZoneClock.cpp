#include "ZoneClock.h"

#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
constexpr qint64 julianDayOfEpoch = 2'440'588;
// Far enough out to stand for "no change this side", near enough that the margins below cannot overflow.
constexpr qint64 unbounded = std::numeric_limits<qint64>::max() / 4;
// Days of 1970 and before or after, past which arithmetic is not tried: about 270,000 years.
constexpr qint64 plainDays = 100'000'000;
// No zone's offset differs from another of its offsets by a day or more. A clock time two days
// or more inside a stretch is therefore shown by no instant outside it: it is neither skipped
// nor shown twice, and the stretch's offset alone turns it into its one instant.
constexpr qint64 margin = 2 * msecsPerDay;

// The clock reading counted in milliseconds from 1970-01-01 00:00 as if it were UTC.
std::optional<qint64> wallMsecs(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const qint64 days = date.toJulianDay() - julianDayOfEpoch;
    if (days < -plainDays || days > plainDays)
        return std::nullopt;
    return days * msecsPerDay + time.msecsSinceStartOfDay();
}

} // namespace

ZoneClock::ZoneClock(const QTimeZone& zone)
    : m_zone(zone)
    , m_listsChanges(zone.isValid() && zone.hasTransitions())
{ }

QDate ZoneClock::dateOf(const QDateTime& time)
{
    if (!time.isValid() || !m_listsChanges)
        return time.toTimeZone(m_zone).date();
    const qint64 at = time.toMSecsSinceEpoch();
    const Stretch* stretch = around(at);
    if (!stretch)
        return time.toTimeZone(m_zone).date();
    const qint64 local = at + qint64(stretch->offset) * 1000;
    const qint64 days = local / msecsPerDay - (local % msecsPerDay < 0 ? 1 : 0);
    return QDate::fromJulianDay(days + julianDayOfEpoch);
}

QDateTime ZoneClock::at(QDate date, QTime time)
{
    const std::optional<qint64> wall = wallMsecs(date, time);
    if (!wall || !m_listsChanges)
        return LocalCalendar::at(date, time, m_zone);
    const auto inside = [&](const Stretch& stretch) -> std::optional<qint64> {
        const qint64 utc = *wall - qint64(stretch.offset) * 1000;
        if (utc - margin >= stretch.from && utc + margin < stretch.to)
            return utc;
        return std::nullopt;
    };
    for (qsizetype k = 0; k < m_count; ++k)
        if (const auto utc = inside(m_stretches[k]))
            return QDateTime::fromMSecsSinceEpoch(*utc, m_zone);
    // The stretch around the reading taken as UTC: offsets are under a day, so the instant is
    // in it unless a change is near, and then the full conversion answers.
    if (const Stretch* stretch = around(*wall))
        if (const auto utc = inside(*stretch))
            return QDateTime::fromMSecsSinceEpoch(*utc, m_zone);
    return LocalCalendar::at(date, time, m_zone);
}

const ZoneClock::Stretch* ZoneClock::around(qint64 utcMsecs)
{
    for (qsizetype k = 0; k < m_count; ++k)
        if (utcMsecs >= m_stretches[k].from && utcMsecs < m_stretches[k].to)
            return &m_stretches[k];
    return learn(utcMsecs);
}

const ZoneClock::Stretch* ZoneClock::learn(qint64 utcMsecs)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(utcMsecs, QTimeZone::utc());
    if (!time.isValid())
        return nullptr;
    const QTimeZone::OffsetData before = m_zone.previousTransition(time.addMSecs(1));
    const QTimeZone::OffsetData after = m_zone.nextTransition(time);
    const Stretch stretch { before.atUtc.isValid() ? before.atUtc.toMSecsSinceEpoch() : -unbounded,
        after.atUtc.isValid() ? after.atUtc.toMSecsSinceEpoch() : unbounded, m_zone.offsetFromUtc(time) };
    // Should the zone's answers not hold the instant, the caller converts in full.
    if (utcMsecs < stretch.from || utcMsecs >= stretch.to)
        return nullptr;
    Stretch& slot = m_stretches[m_next];
    slot = stretch;
    m_next = (m_next + 1) % qsizetype(m_stretches.size());
    m_count = std::min(m_count + 1, qsizetype(m_stretches.size()));
    return &slot;
}

#include "SlotSearch.h"

#include "AutoScheduler.h"

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/DateDescription.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <algorithm>

namespace {

constexpr qint64 msecsPerMinute = 60'000;
constexpr qint64 msecsPerHour = 60 * msecsPerMinute;
constexpr qint64 shortestSlotMinutes = 30;

QString clockText(const HourMinute& time)
{
    return QStringLiteral("%1:%2").arg(time.hour).arg(time.minute, 2, 10, QLatin1Char('0'));
}

QDateTime instant(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

} // namespace

std::vector<BusySpan> busySpans(const QList<CalendarEventItem>& items)
{
    std::vector<BusySpan> spans;
    spans.reserve(size_t(items.size()));
    for (const CalendarEventItem& item : items) {
        const QDateTime start = item.startDate();
        if (!start.isValid())
            continue;
        const qint64 startMs = start.toMSecsSinceEpoch();
        const std::optional<QDateTime> end = item.endDate();
        const qint64 endMs = end && end->isValid() ? end->toMSecsSinceEpoch()
                                                   : CheckedArithmetic::saturatingAdd(startMs, msecsPerHour);
        // An item that ends before it starts occupies nothing; letting its end
        // pull the cursor back would make two gaps overlap.
        spans.push_back({ startMs, std::max(startMs, endMs) });
    }
    std::stable_sort(
        spans.begin(), spans.end(), [](const BusySpan& a, const BusySpan& b) { return a.start < b.start; });
    return spans;
}

std::vector<std::pair<qint64, qint64>> freeGaps(
    qint64 windowStart, qint64 windowEnd, const BusySpan* first, const BusySpan* last)
{
    std::vector<std::pair<qint64, qint64>> gaps;
    const auto keep = [&](qint64 from, qint64 to) {
        to = std::min(to, windowEnd);
        if (from < to && (to - from) / msecsPerMinute >= shortestSlotMinutes)
            gaps.emplace_back(from, to);
    };
    qint64 cursor = windowStart;
    for (const BusySpan* span = first; span != last; ++span) {
        if (cursor < span->start)
            keep(cursor, span->start);
        cursor = std::max(cursor, span->end);
    }
    keep(cursor, windowEnd);
    return gaps;
}

SlotSearch::SlotSearch(
    const AutoScheduler& scheduler, const QList<CalendarEventItem>& existingItems, QDateTime now)
    : m_scheduler(scheduler)
    , m_now(std::move(now))
    , m_today(m_now.toTimeZone(scheduler.timeZone()).date())
    , m_busy(busySpans(existingItems))
{
    const AutoSchedulingPreferences& preferences = scheduler.preferences();
    if (const auto wake = parseHourMinute(preferences.wakeTime)) {
        m_wake = *wake;
        m_wakeFromPreferences = true;
    }
    if (const auto bed = parseHourMinute(preferences.bedTime)) {
        m_bed = *bed;
        m_bedFromPreferences = true;
    }
    m_crossesMidnight = m_bed.hour < m_wake.hour && m_bed.hour < 6;
    for (const BusySpan& span : m_busy)
        m_longestBusy = std::max(m_longestBusy, CheckedArithmetic::saturatingAdd(span.end, -span.start));
}

QList<const FreeSlot*> SlotSearch::slots(const QDateTime& start, const QDateTime& end)
{
    logTimes();
    QList<const FreeSlot*> result;
    const QTimeZone& zone = m_scheduler.timeZone();
    QDate date = start.isValid() && end.isValid() ? start.toTimeZone(zone).date() : QDate();
    for (; date.isValid(); date = date.addDays(1)) {
        const QDateTime dayStart = LocalCalendar::startOfDay(date, zone);
        // A day the calendar cannot form ends the search: no later day can be reached.
        if (!dayStart.isValid() || end < dayStart)
            break;
        const Day& current = day(date);
        if (!current.opens)
            continue;
        if (result.isEmpty()) {
            Log::write(
                QStringLiteral("AutoScheduler - Creating first slot: effectiveDayStart = %1, timezone = %2")
                    .arg(dateDescription(current.effectiveStart), QString::fromUtf8(zone.id())));
            Log::write(QStringLiteral("AutoScheduler - Extracted hour from effectiveDayStart: %1")
                           .arg(current.effectiveStart.toTimeZone(zone).time().hour()));
        }
        if (current.isWeekend || current.slots.empty())
            continue;
        Log::write(QStringLiteral("AutoScheduler - Found %1 slots on %2")
                       .arg(current.slots.size())
                       .arg(dateDescription(dayStart)));
        for (const FreeSlot& slot : current.slots)
            result.append(&slot);
    }
    Log::write(QStringLiteral("AutoScheduler - Total slots found: %1").arg(result.size()));
    return result;
}

void SlotSearch::logTimes() const
{
    Log::write(m_wakeFromPreferences
            ? QStringLiteral("AutoScheduler - Using wake time from preferences: ") + clockText(m_wake)
            : QStringLiteral("AutoScheduler - No wake time set, defaulting to 6:00 AM"));
    Log::write(m_bedFromPreferences
            ? QStringLiteral("AutoScheduler - Using bed time from preferences: ") + clockText(m_bed)
            : QStringLiteral("AutoScheduler - No bed time set, defaulting to midnight"));
}

const SlotSearch::Day& SlotSearch::day(QDate date)
{
    const auto [entry, inserted] = m_days.try_emplace(date.toJulianDay());
    if (inserted)
        entry->second = makeDay(date);
    return entry->second;
}

SlotSearch::Day SlotSearch::makeDay(QDate date) const
{
    Day result;
    const auto wakeTime = clockTime(m_wake.hour, m_wake.minute);
    const QDateTime wake
        = wakeTime ? LocalCalendar::at(date, *wakeTime, m_scheduler.timeZone()) : QDateTime();
    const std::optional<QDateTime> end = dayEnd(date);
    if (!wake.isValid() || !end)
        return result;
    result.effectiveStart = effectiveStart(date, wake);
    result.opens = result.effectiveStart < *end;
    result.isWeekend = date.dayOfWeek() >= Qt::Saturday;
    if (result.opens && !result.isWeekend)
        result.slots = daySlots(result.effectiveStart, *end);
    return result;
}

std::optional<QDateTime> SlotSearch::dayEnd(QDate date) const
{
    const auto bedTime = clockTime(m_bed.hour, m_bed.minute);
    if (!bedTime)
        return std::nullopt;
    const QDateTime end
        = LocalCalendar::at(m_crossesMidnight ? date.addDays(1) : date, *bedTime, m_scheduler.timeZone());
    return end.isValid() ? std::optional(end) : std::nullopt;
}

// Today starts at now, moved up to the next full or half hour.
QDateTime SlotSearch::effectiveStart(QDate date, const QDateTime& wake) const
{
    if (date != m_today || !(m_now > wake))
        return wake;
    const QTime clock = m_now.toTimeZone(m_scheduler.timeZone()).time();
    const int rounded = (clock.minute() + 29) / 30 * 30;
    const qint64 intoMinute = clock.second() * 1000LL + clock.msec();
    return m_now.addMSecs((rounded - clock.minute()) * msecsPerMinute - intoMinute);
}

std::vector<FreeSlot> SlotSearch::daySlots(const QDateTime& windowStart, const QDateTime& windowEnd) const
{
    const qint64 from = windowStart.toMSecsSinceEpoch();
    const qint64 to = windowEnd.toMSecsSinceEpoch();
    // Every item that overlaps the window takes part, also one that began the
    // day before or begins after a midnight the window crosses.
    const qint64 earliestStart = CheckedArithmetic::saturatingAdd(from, -m_longestBusy);
    auto first = std::lower_bound(m_busy.begin(), m_busy.end(), earliestStart,
        [](const BusySpan& span, qint64 start) { return span.start < start; });
    auto last = std::lower_bound(
        first, m_busy.end(), to, [](const BusySpan& span, qint64 start) { return span.start < start; });
    std::vector<BusySpan> busy;
    std::copy_if(
        first, last, std::back_inserter(busy), [from](const BusySpan& span) { return span.end > from; });

    const QTimeZone& zone = m_scheduler.timeZone();
    std::vector<FreeSlot> result;
    for (const auto& [start, end] : freeGaps(from, to, busy.data(), busy.data() + busy.size())) {
        FreeSlot slot;
        slot.startTime = instant(start);
        slot.endTime = instant(end);
        slot.lengthMinutes = (end - start) / msecsPerMinute;
        slot.hour = slot.startTime.toTimeZone(zone).time().hour();
        slot.daysFromNow = LocalCalendar::wholeDaysBetween(m_now, slot.startTime, zone);
        result.push_back(std::move(slot));
    }
    return result;
}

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
    m_timeLines[0] = m_wakeFromPreferences
        ? QStringLiteral("AutoScheduler - Using wake time from preferences: ") + clockText(m_wake)
        : QStringLiteral("AutoScheduler - No wake time set, defaulting to 6:00 AM");
    m_timeLines[1] = m_bedFromPreferences
        ? QStringLiteral("AutoScheduler - Using bed time from preferences: ") + clockText(m_bed)
        : QStringLiteral("AutoScheduler - No bed time set, defaulting to midnight");
    for (const BusySpan& span : m_busy)
        m_longestBusy = std::max(m_longestBusy, CheckedArithmetic::saturatingAdd(span.end, -span.start));
}

QList<const FreeSlot*> SlotSearch::slots(const QDateTime& start, const QDateTime& end)
{
    for (const QString& line : m_timeLines)
        Log::write(line);
    QList<const FreeSlot*> result;
    QDate date = start.isValid() && end.isValid() ? start.toTimeZone(m_scheduler.timeZone()).date() : QDate();
    for (; date.isValid(); date = date.addDays(1)) {
        const Day& current = day(date);
        // A day the calendar cannot form ends the search: no later day can be reached.
        if (!current.start.isValid() || end < current.start)
            break;
        if (!current.opens)
            continue;
        if (result.isEmpty()) {
            for (const QString& line : current.firstSlotLines)
                Log::write(line);
        }
        if (current.isWeekend || current.slots.empty())
            continue;
        Log::write(current.foundLine);
        for (const FreeSlot& slot : current.slots)
            result.append(&slot);
    }
    Log::write(QStringLiteral("AutoScheduler - Total slots found: %1").arg(result.size()));
    return result;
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
    const QTimeZone& zone = m_scheduler.timeZone();
    Day result;
    result.start = LocalCalendar::startOfDay(date, zone);
    const auto wakeTime = clockTime(m_wake.hour, m_wake.minute);
    const QDateTime wake = wakeTime ? LocalCalendar::at(date, *wakeTime, zone) : QDateTime();
    const std::optional<QDateTime> end = dayEnd(date);
    if (!result.start.isValid() || !wake.isValid() || !end)
        return result;
    result.effectiveStart = effectiveStart(date, wake);
    result.opens = result.effectiveStart < *end;
    result.isWeekend = date.dayOfWeek() >= Qt::Saturday;
    if (!result.opens)
        return result;
    result.firstSlotLines[0] = QStringLiteral("AutoScheduler - Creating first slot: effectiveDayStart = ")
        + dateDescription(result.effectiveStart) + QStringLiteral(", timezone = ")
        + QString::fromUtf8(zone.id());
    result.firstSlotLines[1] = QStringLiteral("AutoScheduler - Extracted hour from effectiveDayStart: %1")
                                   .arg(result.effectiveStart.toTimeZone(zone).time().hour());
    if (result.isWeekend)
        return result;
    result.slots = daySlots(result.effectiveStart, *end);
    result.foundLine = QStringLiteral("AutoScheduler - Found %1 slots on %2")
                           .arg(result.slots.size())
                           .arg(dateDescription(result.start));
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

#include "HabitOccurrences.h"

#include "ClockText.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Theme/State/ColorNames.h"

#include <algorithm>
#include <vector>

namespace {

constexpr qint64 stepMsecs = 15 * 60'000;
constexpr int searchAttempts = 20;
constexpr qint64 shortestBusyMsecs = 60'000;
constexpr int midnightHour = 24;

// Busy time in milliseconds since the epoch.
struct Span
{
    qint64 start = 0;
    qint64 end = 0;
};

// The hours between which the occurrences are spread; the end may be 24, the
// midnight that ends the day.
struct SpreadWindow
{
    int startHour = 0;
    int endHour = 0;
};

QDateTime onDay(QDate date, qint64 hour, qint64 minute, const QTimeZone& zone)
{
    const auto time = clockTime(hour, minute);
    return time ? LocalCalendar::at(date, *time, zone) : QDateTime();
}

int hourIn(const QDateTime& time, const QTimeZone& zone)
{
    return time.toTimeZone(zone).time().hour();
}

std::optional<int> clockHour(const std::optional<QString>& text)
{
    const auto parsed = text ? parseClockTime(*text) : std::nullopt;
    return parsed ? std::optional(int(parsed->hour)) : std::nullopt;
}

QString lowered(const std::optional<QString>& text)
{
    return text ? text->toLower() : QString();
}

// Items without an end, or shorter than a minute, never conflict.
void appendSpan(std::vector<Span>& spans, const QDateTime& start, const std::optional<QDateTime>& end)
{
    if (!start.isValid() || !end || !end->isValid())
        return;
    const Span span { start.toMSecsSinceEpoch(), end->toMSecsSinceEpoch() };
    if (span.end >= CheckedArithmetic::saturatingAdd(span.start, shortestBusyMsecs))
        spans.push_back(span);
}

bool overlapsAny(qint64 start, qint64 durationMsecs, const std::vector<Span>& spans)
{
    const qint64 end = CheckedArithmetic::saturatingAdd(start, durationMsecs);
    return std::any_of(
        spans.begin(), spans.end(), [&](const Span& span) { return start < span.end && end > span.start; });
}

SpreadWindow spreadWindow(const HabitOccurrenceRequest& request)
{
    const QTimeZone& zone = request.timeZone;
    SpreadWindow window;
    if (request.customStartTime && request.customEndTime) {
        window = { hourIn(*request.customStartTime, zone), hourIn(*request.customEndTime, zone) };
    } else {
        const int wake = clockHour(request.wakeTime).value_or(6);
        std::optional<int> bed = clockHour(request.bedTime);
        // A bed time at or after midnight ends the day at midnight.
        if (bed && *bed <= wake)
            bed = midnightHour;
        const QString timeOfDay = lowered(request.timeOfDayType);
        if (timeOfDay == u"morning")
            window = { wake, bed ? std::min(*bed, 12) : 12 };
        else if (timeOfDay == u"afternoon")
            window = { 12, bed ? std::min(*bed, 17) : 17 };
        else if (timeOfDay == u"evening")
            window = { 17, bed ? std::min(*bed, 21) : 21 };
        else if (timeOfDay == u"night")
            window = { 21, bed.value_or(23) };
        else
            window = { wake, bed.value_or(22) };
    }
    // A window that would end where it starts, or before, runs to midnight instead.
    if (window.endHour <= window.startHour)
        window.endHour = midnightHour;
    return window;
}

QList<QDateTime> spreadTimes(QDate date, const SpreadWindow& window, qint64 count, const QTimeZone& zone)
{
    const qint64 windowMinutes = qint64(window.endHour - window.startHour) * 60;
    // More occurrences than quarter hours in the window cannot be told apart.
    count = std::min(count, windowMinutes / 15);
    const qint64 interval = windowMinutes / count;
    const qint64 half = interval / 2;
    QList<QDateTime> times;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 offset = interval * i + half;
        const QDateTime time = onDay(date, window.startHour + offset / 60, offset % 60, zone);
        if (time.isValid())
            times.append(time);
    }
    return times;
}

// Steps from `from` in 15-minute steps (backwards for a negative step) while
// the candidate stays on the day and inside the window, for at most 20 steps,
// and returns the first candidate that overlaps nothing.
std::optional<QDateTime> freeCandidate(const QDateTime& from, qint64 step, QDate date,
    const SpreadWindow& window, qint64 durationMsecs, const std::vector<Span>& busy, const QTimeZone& zone)
{
    QDateTime candidate = from;
    for (int attempt = 0; attempt < searchAttempts; ++attempt) {
        candidate = candidate.addMSecs(step);
        if (!candidate.isValid())
            return std::nullopt;
        const QDateTime local = candidate.toTimeZone(zone);
        const int minuteOfDay = local.time().hour() * 60 + local.time().minute();
        const bool pastEnd = local.date() > date || minuteOfDay > window.endHour * 60;
        const bool beforeStart = local.date() < date || local.time().hour() < window.startHour;
        if (step > 0 ? pastEnd : beforeStart)
            return std::nullopt;
        if (!overlapsAny(candidate.toMSecsSinceEpoch(), durationMsecs, busy))
            return candidate;
    }
    return std::nullopt;
}

QList<QDateTime> movedOffBusyTimes(const QList<QDateTime>& spread, QDate date, const SpreadWindow& window,
    const HabitOccurrenceRequest& request)
{
    const QTimeZone& zone = request.timeZone;
    std::vector<Span> busy;
    for (const CalendarEventItem& item : request.dayItems)
        appendSpan(busy, item.startDate(), item.endDate());
    const int weekday = date.dayOfWeek() % 7;
    for (const HabitUnavailableBlock& block : request.unavailableBlocks) {
        if (const auto item = unavailableCalendarItem(block, weekday, request.day, zone))
            appendSpan(busy, item->startDate(), item->endDate());
    }
    if (busy.empty())
        return spread;

    const qint64 durationMsecs
        = CheckedArithmetic::saturatingMultiply<qint64>(request.durationMinutes, 60'000);
    QList<QDateTime> accepted;
    for (const QDateTime& time : spread) {
        const qint64 start = time.toMSecsSinceEpoch();
        if (!overlapsAny(start, durationMsecs, busy)) {
            accepted.append(time);
            continue;
        }
        // Moved occurrences keep clear of those placed before them, never of later ones.
        std::vector<Span> taken = busy;
        for (const QDateTime& earlier : std::as_const(accepted)) {
            const qint64 from = earlier.toMSecsSinceEpoch();
            if (durationMsecs >= shortestBusyMsecs)
                taken.push_back({ from, CheckedArithmetic::saturatingAdd(from, durationMsecs) });
        }
        auto moved = freeCandidate(time, stepMsecs, date, window, durationMsecs, taken, zone);
        if (!moved)
            moved = freeCandidate(time, -stepMsecs, date, window, durationMsecs, taken, zone);
        accepted.append(moved.value_or(time));
    }
    return accepted;
}

} // namespace

QList<QDateTime> habitOccurrenceTimes(const HabitOccurrenceRequest& request)
{
    const QTimeZone& zone = request.timeZone;
    const auto single = [&] {
        return QList<QDateTime> { defaultHabitTime(
            request.day, request.timeOfDayType, request.wakeTime, zone) };
    };
    if (request.targetPer.toLower() != u"day")
        return single();
    if (request.blockTimes && !request.blockTimes->isEmpty()) {
        QList<QDateTime> times;
        for (const QDateTime& blockTime : *request.blockTimes)
            times.append(timeOnDay(blockTime, request.day, zone));
        return times;
    }
    std::optional<qint64> count = request.sessionsPerDay;
    if (lowered(request.targetUnit) == u"times")
        count = request.targetValue;
    if (!count || *count < 2)
        return single();

    const QDate date = request.day.toTimeZone(zone).date();
    const SpreadWindow window = spreadWindow(request);
    const QList<QDateTime> spread = spreadTimes(date, window, *count, zone);
    if (!request.habitAvoidConflicts)
        return spread;
    return movedOffBusyTimes(spread, date, window, request);
}

QDateTime defaultHabitTime(const QDateTime& day, const std::optional<QString>& timeOfDayType,
    const std::optional<QString>& wakeTime, const QTimeZone& zone)
{
    const int wake = clockHour(wakeTime).value_or(7);
    const QString timeOfDay = lowered(timeOfDayType);
    int hour = std::max(wake + 1, 9);
    if (timeOfDay == u"morning")
        hour = std::max(wake, 6);
    else if (timeOfDay == u"afternoon")
        hour = 14;
    else if (timeOfDay == u"evening")
        hour = 18;
    else if (timeOfDay == u"night")
        hour = 21;
    const QDateTime time = onDay(day.toTimeZone(zone).date(), hour, 0, zone);
    return time.isValid() ? time : day;
}

QDateTime timeOnDay(const QDateTime& storedTime, const QDateTime& day, const QTimeZone& zone)
{
    const QTime clock = storedTime.toTimeZone(zone).time();
    const QDateTime time = onDay(day.toTimeZone(zone).date(), clock.hour(), clock.minute(), zone);
    return time.isValid() ? time : day;
}

std::optional<CalendarEventItem> unavailableCalendarItem(
    const HabitUnavailableBlock& block, int weekdayIndex, const QDateTime& day, const QTimeZone& zone)
{
    // A block with no days chosen keeps habits off it on every day, where a
    // reading of "the days it lists" would keep them off it on none: the
    // calendar, the timeline and the scheduler all draw and avoid such a block
    // on every day, and a habit placed inside a period the user sees as
    // unavailable would contradict the screen it is drawn on.
    if (!block.appliesOn(weekdayIndex))
        return std::nullopt;
    const auto from = parseClockTime(block.startTime);
    const auto to = parseClockTime(block.endTime);
    if (!from || !to)
        return std::nullopt;
    const QDate date = day.toTimeZone(zone).date();
    const QDateTime start = onDay(date, from->hour, from->minute, zone);
    const QDateTime end = onDay(date, to->hour, to->minute, zone);
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    return CalendarEventItem::unavailableBlock({
        .id = block.id,
        .title = block.label.isEmpty() ? QStringLiteral("Unavailable") : block.label,
        .startDate = start,
        .endDate = end,
        .color = ColorNames::colorFromName(QStringLiteral("gray")),
    });
}

bool overlapsAnyItem(const QDateTime& start, const QList<CalendarEventItem>& items, qint64 durationSeconds)
{
    if (!start.isValid())
        return false;
    std::vector<Span> spans;
    for (const CalendarEventItem& item : items)
        appendSpan(spans, item.startDate(), item.endDate());
    return overlapsAny(start.toMSecsSinceEpoch(),
        CheckedArithmetic::saturatingMultiply<qint64>(durationSeconds, 1000), spans);
}

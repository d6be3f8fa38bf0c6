#include "AutoScheduler.h"
#include "SlotSearch.h"

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateDescription.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QSet>

#include <algorithm>

namespace {

const QString logPrefix = QStringLiteral("AutoScheduler - ");

// Logs the inclusion test of one item: one without a start date always takes
// part, one with a start date only when that date has passed.
template <typename Item>
bool isIncluded(const Item& item, const QString& kind, const QDateTime& runClock)
{
    const std::optional<QDateTime> start = item.startDate();
    if (!start) {
        Log::write(logPrefix + kind + QStringLiteral(" '") + item.title()
            + QStringLiteral("': no startDate - INCLUDE"));
        return true;
    }
    const bool isPast = *start < runClock;
    Log::write(logPrefix + kind + QStringLiteral(" '") + item.title() + QStringLiteral("': startDate=")
        + dateDescription(*start) + QStringLiteral(", isPast=")
        + (isPast ? QStringLiteral("true") : QStringLiteral("false")));
    return isPast;
}

template <typename Item>
QList<Item*> included(const QList<Item*>& items, const QString& kind, const QDateTime& runClock)
{
    QList<Item*> result;
    for (Item* item : items) {
        if (isIncluded(*item, kind, runClock))
            result.append(item);
    }
    return result;
}

QString scoreText(double score)
{
    if (score == double(qint64(score)))
        return QString::number(score, 'f', 1);
    return QString::number(score, 'g', 17);
}

} // namespace

QList<ScheduledResult> AutoScheduler::schedule(const QList<LocalTask*>& tasks, const QList<LocalGoal*>& goals,
    const QList<CalendarEventItem>& existingItems, const QDateTime& searchStart, qint64 daysAhead) const
{
    if (!m_preferences.isEnabled) {
        Log::write(logPrefix + QStringLiteral("DISABLED"));
        return {};
    }
    const QDateTime runClock = Clock::now();
    Log::write(logPrefix + QStringLiteral("Starting scheduling at ") + dateDescription(runClock));
    Log::write(logPrefix + QStringLiteral("Received %1 tasks, %2 goals").arg(tasks.size()).arg(goals.size()));

    QList<LocalTask*> openTasks = included(tasks, QStringLiteral("Task"), runClock);
    QList<LocalGoal*> openGoals = included(goals, QStringLiteral("Goal"), runClock);
    Log::write(logPrefix
        + QStringLiteral("After filtering: %1 tasks, %2 goals to schedule")
              .arg(openTasks.size())
              .arg(openGoals.size()));
    std::stable_sort(openTasks.begin(), openTasks.end(),
        [](const LocalTask* a, const LocalTask* b) { return compareTaskPriority(*a, *b); });
    std::stable_sort(openGoals.begin(), openGoals.end(),
        [](const LocalGoal* a, const LocalGoal* b) { return compareGoalPriority(*a, *b); });

    // Every search of the run sees the same busy items and the same now, so a
    // second item on the same day can never slip in before the first one's start.
    SlotSearch search(*this, existingItems, runClock);
    QList<ScheduledResult> results;
    QSet<qint64> takenStarts;

    const auto searchEnd = [&](const std::optional<QDateTime>& targetDate) {
        if (targetDate) {
            const QDateTime lastSecond
                = LocalCalendar::at(targetDate->toTimeZone(m_timeZone).date(), QTime(23, 59, 59), m_timeZone);
            return lastSecond.isValid() ? lastSecond : *targetDate;
        }
        const QDateTime ahead = LocalCalendar::addDays(searchStart, daysAhead, m_timeZone);
        return ahead.isValid() ? ahead : searchStart;
    };
    const auto freeCandidates = [&](const QList<const FreeSlot*>& slots) {
        QList<const FreeSlot*> free;
        for (const FreeSlot* slot : slots) {
            if (!takenStarts.contains(slot->startTime.toMSecsSinceEpoch()))
                free.append(slot);
        }
        return free;
    };
    const auto place = [&](SchedulableItem& item, const std::optional<TimeSlot>& chosen) {
        if (!chosen)
            return;
        takenStarts.insert(chosen->startTime.toMSecsSinceEpoch());
        results.append({ &item, *chosen, true });
    };

    for (LocalTask* task : std::as_const(openTasks)) {
        const QList<const FreeSlot*> slots = search.slots(searchStart, searchEnd(task->targetDate()));
        place(*task, choose(freeCandidates(slots), *task, durationMinutes(*task)));
    }

    for (LocalGoal* goal : std::as_const(openGoals)) {
        const QString title = goal->title();
        const std::optional<QDateTime> targetDate = goal->targetDate();
        const QDateTime end = searchEnd(targetDate);
        const QString timeOfDay = goal->timeOfDayType().value_or(QStringLiteral("none"));
        Log::write(logPrefix + QStringLiteral("Goal '") + title
            + (targetDate ? QStringLiteral("': targetDate=") + dateDescription(*targetDate)
                          : QStringLiteral("': no targetDate"))
            + QStringLiteral(", searchEndDate=") + dateDescription(end) + QStringLiteral(", timeOfDay=")
            + timeOfDay);
        const QList<const FreeSlot*> slots = search.slots(searchStart, end);
        Log::write(logPrefix + QStringLiteral("Found %1 slots for '").arg(slots.size()) + title + u'\'');
        const std::optional<TimeSlot> chosen = choose(freeCandidates(slots), *goal, durationMinutes(*goal));
        if (chosen) {
            Log::write(logPrefix + QStringLiteral("Scheduled '") + title + QStringLiteral("' at ")
                + dateDescription(chosen->startTime)
                + QStringLiteral(" (hour: %1, score: %2)")
                      .arg(chosen->startTime.toTimeZone(m_timeZone).time().hour())
                      .arg(scoreText(chosen->score)));
        } else {
            Log::write(logPrefix + QStringLiteral("Could not find suitable slot for '") + title + u'\'');
        }
        place(*goal, chosen);
    }
    return results;
}

QList<TimeSlot> AutoScheduler::findAvailableSlots(
    const QDateTime& startDate, const QDateTime& endDate, const QList<CalendarEventItem>& existingItems) const
{
    SlotSearch search(*this, existingItems, Clock::now());
    QList<TimeSlot> result;
    for (const FreeSlot* slot : search.slots(startDate, endDate))
        result.append({ QUuid::createUuid(), slot->startTime, slot->endTime, 0 });
    return result;
}

QList<TimeSlot> AutoScheduler::findGapSlots(
    const QDateTime& windowStart, const QDateTime& windowEnd, const QList<CalendarEventItem>& busyItems) const
{
    if (!windowStart.isValid() || !windowEnd.isValid())
        return {};
    const std::vector<BusySpan> spans = busySpans(busyItems);
    QList<TimeSlot> result;
    for (const auto& [start, end] : freeGaps(windowStart.toMSecsSinceEpoch(), windowEnd.toMSecsSinceEpoch(),
             spans.data(), spans.data() + spans.size())) {
        result.append({ QUuid::createUuid(), QDateTime::fromMSecsSinceEpoch(start, Qt::UTC),
            QDateTime::fromMSecsSinceEpoch(end, Qt::UTC), 0 });
    }
    return result;
}

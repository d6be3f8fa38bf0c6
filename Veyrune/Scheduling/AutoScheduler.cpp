#include "AutoScheduler.h"

#include "FreeSlot.h"
#include "ItemTraits.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"

namespace {

constexpr qint64 missingPriority = 5;
constexpr qint64 fallbackDurationMinutes = 60;

qint64 priorityOf(const SchedulableItem& item)
{
    return item.priority().value_or(missingPriority);
}

qint64 minutesPerUnit(const QString& unit)
{
    const QString lowered = unit.toLower();
    if (lowered == u"minutes")
        return 1;
    if (lowered == u"hours")
        return 60;
    if (lowered == u"days")
        return 480;
    return 0;
}

double hourScore(int hour, bool highPriorityMorning, bool avoidLateAfternoon)
{
    if (hour <= 8)
        return 100;
    if (hour <= 11)
        return highPriorityMorning ? 150 : 120;
    if (hour <= 13)
        return 100;
    if (hour <= 16)
        return 110;
    return avoidLateAfternoon ? 80 : 100;
}

double fitBonus(qint64 lengthMinutes, qint64 durationMinutes)
{
    const double ratio = double(lengthMinutes) / double(durationMinutes);
    if (ratio >= 1.0 && ratio <= 1.5)
        return 15;
    if (ratio > 2.0)
        return -10;
    return 0;
}

double nearnessBonus(std::optional<qint64> days, qint64 priority)
{
    const bool urgent = priority <= 3;
    if (!days)
        return urgent ? 25 : 0;
    if (urgent && *days <= 1)
        return 25;
    if (*days >= 4)
        return -2.0 * double(*days);
    return 0;
}

} // namespace

AutoScheduler::AutoScheduler(AutoSchedulingPreferences preferences, QTimeZone timeZone)
    : m_preferences(std::move(preferences))
    , m_timeZone(std::move(timeZone))
{ }

qint64 AutoScheduler::durationMinutes(const SchedulableItem& item) const
{
    // A duration that is not above zero would give a slot that ends before it
    // starts; such an item gets the default, and so does one whose product
    // does not fit.
    const qint64 fallback = m_preferences.defaultTaskDurationMinutes > 0
        ? m_preferences.defaultTaskDurationMinutes
        : fallbackDurationMinutes;
    const auto value = item.targetDurationValue();
    const auto unit = item.targetDurationUnit();
    if (!value || !unit)
        return fallback;
    const qint64 factor = minutesPerUnit(*unit);
    if (factor == 0)
        return fallback;
    const auto minutes = CheckedArithmetic::multiply<qint64>(*value, factor);
    return minutes && *minutes > 0 ? *minutes : fallback;
}

bool AutoScheduler::compareTaskPriority(const LocalTask& a, const LocalTask& b)
{
    return priorityOf(a) < priorityOf(b);
}

bool AutoScheduler::compareGoalPriority(const LocalGoal& a, const LocalGoal& b)
{
    return priorityOf(a) < priorityOf(b);
}

bool AutoScheduler::hourMatchesTimeOfDay(const QString& timeOfDay, int hour)
{
    const QString lowered = timeOfDay.toLower();
    if (lowered == u"early_morning" || lowered == u"earlymorning")
        return hour >= 4 && hour <= 5;
    if (lowered == u"morning")
        return hour >= 6 && hour <= 11;
    if (lowered == u"afternoon")
        return hour >= 12 && hour <= 16;
    if (lowered == u"evening")
        return hour >= 17 && hour <= 20;
    if (lowered == u"night")
        return hour >= 21 && hour <= 23;
    if (lowered == u"late_night" || lowered == u"latenight")
        return hour >= 0 && hour <= 3;
    return false;
}

ItemTraits AutoScheduler::traitsOf(const SchedulableItem& item) const
{
    ItemTraits traits;
    traits.priority = priorityOf(item);
    const auto timeOfDay = item.timeOfDayType();
    if (!timeOfDay || timeOfDay->isEmpty())
        return traits;
    traits.timeOfDayType = timeOfDay;
    const auto customStart = item.customStartTime();
    const auto customEnd = item.customEndTime();
    if (*timeOfDay == u"custom" && customStart && customEnd) {
        traits.customHours = std::pair(customStart->toTimeZone(m_timeZone).time().hour(),
            customEnd->toTimeZone(m_timeZone).time().hour());
        return traits;
    }
    for (int hour = 0; hour < 24; ++hour)
        traits.matchingHours[size_t(hour)] = hourMatchesTimeOfDay(*timeOfDay, hour);
    return traits;
}

double AutoScheduler::score(const FreeSlot& slot, const ItemTraits& item, qint64 durationMinutes) const
{
    const int hour = slot.hour;
    double base = 0;
    if (item.customHours) {
        base = item.customHours->first <= hour && hour < item.customHours->second ? 200 : 20;
    } else if (item.timeOfDayType) {
        const bool matches = hour >= 0 && hour < 24 && item.matchingHours[size_t(hour)];
        base = matches ? 200 : 20;
        Log::write(
            QStringLiteral("  Slot at %1 (hour %2): %3 '%4' - %5")
                .arg(slot.startDescription())
                .arg(hour)
                .arg(matches ? QStringLiteral("MATCHES") : QStringLiteral("DOESN'T MATCH"),
                    *item.timeOfDayType,
                    matches ? QStringLiteral("score bonus +100") : QStringLiteral("score penalty -80")));
    } else {
        const bool highPriorityMorning
            = item.priority <= 3 && m_preferences.preferMorningForHighPriority && hour >= 9;
        base = hourScore(hour, highPriorityMorning, m_preferences.avoidLateAfternoon);
    }
    return base + fitBonus(slot.lengthMinutes, durationMinutes)
        + nearnessBonus(slot.daysFromNow, item.priority);
}

FreeSlot AutoScheduler::freeSlot(const TimeSlot& slot, const QDateTime& now) const
{
    FreeSlot result;
    result.startTime = slot.startTime;
    result.endTime = slot.endTime;
    result.lengthMinutes = slot.startTime.msecsTo(slot.endTime) / 60'000;
    result.hour = slot.startTime.toTimeZone(m_timeZone).time().hour();
    result.daysFromNow = LocalCalendar::wholeDaysBetween(now, slot.startTime, m_timeZone);
    return result;
}

double AutoScheduler::scoreSlot(
    const TimeSlot& slot, const SchedulableItem& item, qint64 durationMinutes) const
{
    return score(freeSlot(slot, Clock::now()), traitsOf(item), durationMinutes);
}

std::optional<TimeSlot> AutoScheduler::findBestSlot(
    const SchedulableItem& item, const QList<TimeSlot>& slots) const
{
    const QDateTime now = Clock::now();
    std::vector<FreeSlot> facts;
    facts.reserve(size_t(slots.size()));
    for (const TimeSlot& slot : slots)
        facts.push_back(freeSlot(slot, now));
    QList<const FreeSlot*> candidates;
    for (const FreeSlot& slot : facts)
        candidates.append(&slot);
    return choose(candidates, item, durationMinutes(item));
}

std::optional<TimeSlot> AutoScheduler::choose(
    const QList<const FreeSlot*>& candidates, const SchedulableItem& item, qint64 durationMinutes) const
{
    const ItemTraits traits = traitsOf(item);
    const FreeSlot* best = nullptr;
    double bestScore = 0;
    for (const FreeSlot* slot : candidates) {
        if (slot->lengthMinutes < durationMinutes)
            continue;
        const double slotScore = score(*slot, traits, durationMinutes);
        if (!best || slotScore > bestScore) {
            best = slot;
            bestScore = slotScore;
        }
    }
    if (!best)
        return std::nullopt;

    // A negative buffer would cut the item short; it counts as none.
    const qint64 buffer = std::max<qint64>(0, m_preferences.bufferBetweenTasksMinutes);
    const auto minutes = CheckedArithmetic::add(durationMinutes, buffer);
    const auto msecs = minutes ? CheckedArithmetic::multiply<qint64>(*minutes, 60'000) : std::nullopt;
    const QDateTime scheduledEnd = msecs ? best->startTime.addMSecs(*msecs) : QDateTime();
    TimeSlot chosen;
    chosen.startTime = best->startTime;
    chosen.endTime = scheduledEnd.isValid() ? std::min(scheduledEnd, best->endTime) : best->endTime;
    chosen.score = bestScore;
    return chosen;
}

#include "EntryPrompts.h"

namespace {

constexpr qint64 defaultBlockMinutes = 30;

bool hasBlockTimes(const ScheduleIntent& intent)
{
    return intent.blockTimes && !intent.blockTimes->isEmpty();
}

int minuteOfDay(const QDateTime& moment)
{
    const QTime time = moment.toLocalTime().time();
    return time.hour() * 60 + time.minute();
}

std::optional<QDateTime> validOrNothing(const QDateTime& moment)
{
    return moment.isValid() ? std::optional(moment) : std::nullopt;
}

// The block times span the custom window: first start to last start plus one block.
void spanBlockTimes(ScheduleIntent& intent)
{
    const qint64 blockMinutes = intent.blockDurationMinutes.value_or(defaultBlockMinutes);
    intent.customStartTime = intent.blockTimes->first();
    intent.customEndTime = validOrNothing(intent.blockTimes->last().addSecs(blockMinutes * 60));
    intent.timeOfDay = TimeOfDayType::custom;
}

void trackAsGoal(ScheduleIntent& intent)
{
    intent.entityType = ItemKind::goal;
    if (intent.targetDurationPer) {
        intent.repeatsEnabled = true;
        intent.repeatsPer = intent.targetDurationPer;
        intent.repeatsMode = QStringLiteral("every");
        intent.repeatsCount = 1;
    }
    if (hasBlockTimes(intent))
        spanBlockTimes(intent);
}

void trackAsHabit(ScheduleIntent& intent)
{
    intent.entityType = ItemKind::habit;
    if (hasBlockTimes(intent)) {
        spanBlockTimes(intent);
        if (intent.blockCount)
            intent.habitSessionsPerDay = intent.blockCount;
        intent.habitBlockTimes = intent.blockTimes;
        intent.blockTimes.reset();
        intent.blockCount.reset();
    }
    intent.estimatedDurationMinutes.reset();
    if (intent.targetDurationValue)
        intent.habitTargetValue = intent.targetDurationValue;
    if (intent.targetDurationCustomUnit)
        intent.habitTargetUnit = intent.targetDurationCustomUnit;
    else if (intent.targetDurationUnit)
        intent.habitTargetUnit = intent.targetDurationUnit;
    if (intent.targetDurationPer)
        intent.habitTargetPer = intent.targetDurationPer;
    intent.repeatsEnabled = false;
}

void repeatEvery(ScheduleIntent& intent, const QString& period)
{
    intent.repeatsEnabled = true;
    intent.repeatsPer = period;
    intent.repeatsMode = QStringLiteral("every");
}

} // namespace

namespace EntryPrompts {

EntryPrompt promptFor(const ScheduleIntent& intent, const QString& inputText)
{
    // The sentence's words are looked at only where they can decide: most
    // sentences name no tracking period, and lowering them costs more than the rest.
    const auto namesTracking = [&inputText] {
        const QString lower = inputText.toLower();
        return lower.contains(u"habit") || lower.contains(u"goal");
    };
    if (intent.entityType == ItemKind::goal && intent.targetDurationPer && !namesTracking())
        return EntryPrompt::tracking;
    if (intent.hasAmbiguousDate)
        return EntryPrompt::date;
    return EntryPrompt::none;
}

ScheduleIntent applyTrackingChoice(ScheduleIntent intent, TrackingChoice choice)
{
    if (choice == TrackingChoice::goal)
        trackAsGoal(intent);
    else
        trackAsHabit(intent);
    return intent;
}

ScheduleIntent applyDateChoice(ScheduleIntent intent, DateChoice choice, const QDateTime& now)
{
    switch (choice) {
    case DateChoice::today:
        intent.startDate = validOrNothing(
            isSpecifiedTimePast(intent, now) ? now.toLocalTime().addDays(1).toTimeSpec(now.timeSpec()) : now);
        break;
    case DateChoice::everyday:
        repeatEvery(intent, QStringLiteral("day"));
        intent.repeatsCount = 1;
        intent.startDate = now;
        break;
    case DateChoice::weekdays:
        repeatEvery(intent, QStringLiteral("week"));
        intent.repeatsWeekdays = QStringLiteral("1,2,3,4,5");
        intent.startDate = now;
        break;
    }
    return intent;
}

bool isSpecifiedTimePast(const ScheduleIntent& intent, const QDateTime& now)
{
    return hasBlockTimes(intent) && minuteOfDay(intent.blockTimes->first()) < minuteOfDay(now);
}

} // namespace EntryPrompts

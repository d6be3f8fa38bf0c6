#include "RecurrenceChoice.h"

namespace {

bool step(int& value, int by, const int (&range)[2])
{
    const int next = value + by;
    if ((by < 0 && value < range[0] + 1) || (by > 0 && value > range[1] - 1))
        return false;
    value = next;
    return true;
}

void toggle(QSet<int>& set, int number)
{
    if (!set.remove(number))
        set.insert(number);
}

} // namespace

void RecurrenceChoice::chooseFrequency(RecurrenceFrequency chosen)
{
    frequency = chosen;
    if (chosen != RecurrenceFrequency::weekly)
        selectedWeekdays.clear();
    if (chosen != RecurrenceFrequency::monthly) {
        selectedMonthDays.clear();
        if (useOrdinal && chosen != RecurrenceFrequency::yearly) {
            useOrdinal = false;
            ordinal.reset();
            dayType.reset();
        }
    }
    if (chosen != RecurrenceFrequency::yearly)
        selectedMonths.clear();
}

bool RecurrenceChoice::stepInterval(int by)
{
    return step(interval, by, intervalRange);
}

bool RecurrenceChoice::stepEndOccurrences(int by)
{
    return step(endOccurrences, by, occurrencesRange);
}

void RecurrenceChoice::toggleWeekday(int weekday)
{
    toggle(selectedWeekdays, weekday);
}

void RecurrenceChoice::toggleMonthDay(int day)
{
    toggle(selectedMonthDays, day);
}

void RecurrenceChoice::toggleMonth(int month)
{
    toggle(selectedMonths, month);
}

QString RecurrenceChoice::intervalUnit() const
{
    // Read with the interval before it: "Every 1 week", "Every 2 weeks".
    const bool one = interval == 1;
    switch (frequency) {
    case RecurrenceFrequency::daily:
        return one ? QStringLiteral("day") : QStringLiteral("days");
    case RecurrenceFrequency::weekly:
        return one ? QStringLiteral("week") : QStringLiteral("weeks");
    case RecurrenceFrequency::monthly:
        return one ? QStringLiteral("month") : QStringLiteral("months");
    case RecurrenceFrequency::yearly:
        return one ? QStringLiteral("year") : QStringLiteral("years");
    }
    return {};
}

QString RecurrenceChoice::occurrencesUnit() const
{
    return endOccurrences == 1 ? QStringLiteral("occurrence") : QStringLiteral("occurrences");
}

QString RecurrenceChoice::ordinalTitle() const
{
    return Recurrence::title(ordinal.value_or(RecurrenceOrdinal::first));
}

QString RecurrenceChoice::dayTypeTitle() const
{
    return Recurrence::displayName(dayType.value_or(RecurrenceDayType::day));
}

#pragma once

#include "RecurrenceList.h"
#include "RecurrencePattern.h"

#include <type_traits>

// The twelve stored repeat fields, read from or written to any of the six models
// that carry them: goals, tasks, events, appointments, reminders and a
// participant's own settings of a shared goal. A reminder stores `repeatsEnabled`
// as a plain Bool; the others as an optional one.
struct RecurrenceFields
{
    std::optional<bool> enabled;
    std::optional<qint64> count;
    std::optional<QString> per;
    std::optional<QString> mode;
    std::optional<QString> weekdays;
    std::optional<QString> monthDays;
    std::optional<QString> ordinal;
    std::optional<QString> dayType;
    std::optional<QString> months;
    std::optional<QString> endType;
    std::optional<QDateTime> endDate;
    std::optional<qint64> endOccurrences;

    template <typename Item>
    static RecurrenceFields of(const Item& item)
    {
        return { item.repeatsEnabled(), item.repeatsCount(), item.repeatsPer(), item.repeatsMode(),
            item.repeatsWeekdays(), item.repeatsMonthDays(), item.repeatsOrdinal(), item.repeatsDayType(),
            item.repeatsMonths(), item.repeatsEndType(), item.repeatsEndDate(),
            item.repeatsEndOccurrences() };
    }

    // Writes the fields as they are; stamping the change is the caller's.
    template <typename Item>
    void storeInto(Item& item) const
    {
        if constexpr (std::is_same_v<decltype(item.repeatsEnabled()), bool>)
            item.setRepeatsEnabled(enabled.value_or(false));
        else
            item.setRepeatsEnabled(enabled);
        item.setRepeatsCount(count);
        item.setRepeatsPer(per);
        item.setRepeatsMode(mode);
        item.setRepeatsWeekdays(weekdays);
        item.setRepeatsMonthDays(monthDays);
        item.setRepeatsOrdinal(ordinal);
        item.setRepeatsDayType(dayType);
        item.setRepeatsMonths(months);
        item.setRepeatsEndType(endType);
        item.setRepeatsEndDate(endDate);
        item.setRepeatsEndOccurrences(endOccurrences);
    }

    // Enabled only when the stored flag is true; the lists read by RecurrenceList::parse.
    RecurrencePattern pattern() const
    {
        return { enabled.value_or(false), count, per, mode, RecurrenceList::parse(weekdays),
            RecurrenceList::parse(monthDays), ordinal, dayType, RecurrenceList::parse(months), endType,
            endDate, endOccurrences };
    }

    friend bool operator==(const RecurrenceFields&, const RecurrenceFields&) = default;
};

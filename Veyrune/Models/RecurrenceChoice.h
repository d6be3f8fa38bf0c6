#pragma once

#include "RecurrenceEnumerations.h"

#include <QDateTime>
#include <QSet>

#include <optional>

// What the recurrence editor shows and edits, held by its host (a detail
// screen, the new-reminder sheet) and changed only through the editing rules
// below. Each rule answers whether it changed anything; the host hears of every
// accepted edit and decides itself what to store.
struct RecurrenceChoice
{
    static constexpr int intervalRange[] { 1, 99 };
    static constexpr int occurrencesRange[] { 1, 999 };

    RecurrenceFrequency frequency = RecurrenceFrequency::weekly;
    int interval = 1;
    QSet<int> selectedWeekdays; // 0 Sunday to 6 Saturday
    QSet<int> selectedMonthDays; // 1 to 31
    bool useOrdinal = false;
    std::optional<RecurrenceOrdinal> ordinal;
    std::optional<RecurrenceDayType> dayType;
    QSet<int> selectedMonths; // 1 January to 12 December
    RecurrenceEndType endType = RecurrenceEndType::never;
    std::optional<QDateTime> endDate;
    int endOccurrences = 1;

    // Chosen again or anew, a frequency empties the other frequencies' selections;
    // the ordinal rule goes only when it was in use and the new frequency has none.
    void chooseFrequency(RecurrenceFrequency chosen);
    // A step past 1 or 99 (999 for the count) is refused; a value the host set
    // outside the range moves back towards it but never further out.
    bool stepInterval(int by);
    bool stepEndOccurrences(int by);
    void toggleWeekday(int weekday);
    void toggleMonthDay(int day);
    void toggleMonth(int month);

    // "daily" for one period (the frequency's own name), else "days", "weeks" …
    QString intervalUnit() const;
    // "occurrence" for exactly one, else "occurrences".
    QString occurrencesUnit() const;
    // The menus' labels while nothing is chosen: "First" and "Day".
    QString ordinalTitle() const;
    QString dayTypeTitle() const;

    friend bool operator==(const RecurrenceChoice&, const RecurrenceChoice&) = default;
};

#pragma once

#include "Veyrune/Models/DurationPer.h"
#include "Veyrune/Models/RecurrenceEnumerations.h"
#include "Veyrune/Models/RecurrenceFields.h"

#include <QDateTime>
#include <QSet>

#include <optional>

// An item's repeat rule as a screen holds it (a detail screen, the new-reminder
// sheet) and the recurrence editor edits it: loaded from the stored fields when
// the screen opens and written back as the stored form. The period may be
// "hour", which the editor shows as daily and keeps until another frequency is
// picked. The editing rules each answer whether they changed anything; the host
// hears of every accepted edit and decides itself what to store.
struct RepeatRule
{
    static constexpr qint64 intervalRange[] { 1, 99 };
    static constexpr qint64 occurrencesRange[] { 1, 999 };
    static constexpr qint64 DefaultEndOccurrences = 10;

    bool enabled = false;
    qint64 count = 1;
    DurationPer per = DurationPer::week;
    QSet<int> weekdays; // 0 Sunday to 6 Saturday
    QSet<int> monthDays; // 1 to 31
    bool useOrdinal = false;
    std::optional<RecurrenceOrdinal> ordinal;
    std::optional<RecurrenceDayType> dayType;
    QSet<int> months; // 1 January to 12 December
    RecurrenceEndType endType = RecurrenceEndType::never;
    std::optional<QDateTime> endDate;
    qint64 endOccurrences = DefaultEndOccurrences;

    // `base` with what the stored fields hold: the flag (off when unset), a
    // count of 1 or more, a period by its raw string, the number lists, an
    // ordinal (which also turns the ordinal rule on when it reads) and a day
    // type, the end ("never" for any other text), the end date as stored and
    // an end count. Fields that are unset or do not read leave `base` as it is.
    static RepeatRule loaded(const RecurrenceFields& stored, RepeatRule base);
    static RepeatRule loaded(const RecurrenceFields& stored) { return loaded(stored, RepeatRule()); }

    // How the stored form names the period: by its unit ("week", what goals,
    // tasks, events and appointments store) or by the frequency the editor
    // shows ("weekly", what reminders store). An hourly period keeps "hour".
    enum class PeriodWord {
        Unit,
        Frequency,
    };

    // The stored form: everything but the flag empty while the rule is off;
    // empty lists, an unused ordinal rule and an end's unused date or count
    // as none, so that no reader (the sync, the calendar, another device)
    // meets a part of a rule that is not in force. A screen keeps its draft,
    // so switching back on in the same screen brings the rule back. `mode`
    // is carried over untouched.
    RecurrenceFields stored(const std::optional<QString>& mode, PeriodWord word = PeriodWord::Unit) const;

    // The editor's edit, taken by its host. The switch is the host's own: the
    // editor neither shows it nor keeps it current.
    void takeEdit(const RepeatRule& edited);

    // The frequency the editor shows: an hourly rule reads as daily.
    RecurrenceFrequency frequency() const;
    // Chosen again or anew, a frequency empties the other frequencies' selections;
    // the ordinal rule goes only when it was in use and the new frequency has none.
    // The daily frequency keeps an hourly period.
    void chooseFrequency(RecurrenceFrequency chosen);
    // A step past 1 or 99 (999 for the count) is refused; a value the host set
    // outside the range moves back towards it but never further out.
    bool stepInterval(int by);
    bool stepEndOccurrences(int by);
    void toggleWeekday(int weekday);
    void toggleMonthDay(int day);
    void toggleMonth(int month);

    // The frequency itself ("weekly") for one period, else the plural unit: "days", "weeks" …
    QString intervalUnit() const;
    // "occurrence" for exactly one, else "occurrences".
    QString occurrencesUnit() const;
    // The menus' labels while nothing is chosen: "First" and "Day".
    QString ordinalTitle() const;
    QString dayTypeTitle() const;

    // How a screen reads its rule back. An event's and an appointment's line
    // names the day type in lower case, gives a year's ordinal day and its
    // months each their own phrase ("on the last weekday of June", "of June")
    // and counts the end in occurrences; a goal's and a task's keep the day
    // type's capital, read a year's months "in June" (mentioning the ordinal
    // only with months) and end in "time(s)".
    enum class Wording {
        item,
        dated,
    };
    // One line of English that reads the rule back: "Every 2 weeks on Mondays
    // and Fridays, ends Mar 31, 2026".
    QString summary(Wording wording = Wording::item) const;
    // The rule read as a number of times per period: "2 times per week on
    // Monday and Wednesday", "1 time per month".
    QString timesPerSummary() const;
    // The rule read as a count of periods with its days named one by one, as
    // the times-per reading names them: "Every 2 weeks on Monday and
    // Wednesday", "Every 1 day".
    QString everySummary() const;

    friend bool operator==(const RepeatRule&, const RepeatRule&) = default;
};

#pragma once

#include "Veyrune/Models/DurationPer.h"
#include "Veyrune/Models/RecurrenceChoice.h"
#include "Veyrune/Models/RecurrenceFields.h"

#include <QDateTime>
#include <QSet>

#include <optional>

// An item's repeat rule as a screen edits it (a detail screen, the new-reminder
// sheet): loaded from the stored
// fields when the screen opens, edited through the recurrence editor, and
// written back as the stored form. The period may be "hour", which the editor
// shows as daily and keeps until another frequency is picked.
struct RepeatDraft
{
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
    static RepeatDraft loaded(const RecurrenceFields& stored, RepeatDraft base);
    static RepeatDraft loaded(const RecurrenceFields& stored) { return loaded(stored, RepeatDraft()); }

    // The stored form: everything but the flag empty while the rule is off;
    // empty lists, an unused ordinal rule and an end's unused date or count
    // as none. `mode` is carried over untouched.
    RecurrenceFields stored(const std::optional<QString>& mode) const;

    // What the recurrence editor shows, and the draft after its edit.
    RecurrenceChoice choice() const;
    void takeChoice(const RecurrenceChoice& choice);

    // One line of English that reads the rule back: "Every 2 weeks on Mondays
    // and Fridays, ends Mar 31, 2026".
    QString summary() const;
    // The rule read as a number of times per period: "2 times per week on
    // Monday and Wednesday", "1 time per month".
    QString timesPerSummary() const;

    friend bool operator==(const RepeatDraft&, const RepeatDraft&) = default;
};

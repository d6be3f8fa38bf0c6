#pragma once

#include "ScheduleIntent.h"

#include <QDateTime>
#include <QString>

// The one open question a parsed sentence may leave in the entry panel, and
// what each answer writes into the intent there. Quick create asks the same
// tracking question but keeps the sentence a habit was read from, so its
// rows can show the target the sentence named.
enum class EntryPrompt { none, tracking, date };
enum class TrackingChoice { goal, habit };
enum class DateChoice { today, everyday, weekdays };

namespace EntryPrompts {

// A goal with a per-period target from a sentence that says neither "goal" nor
// "habit" asks how to track it; else a time without a date asks for the date.
EntryPrompt promptFor(const ScheduleIntent& intent, const QString& inputText);

ScheduleIntent applyTrackingChoice(ScheduleIntent intent, TrackingChoice choice);
// "today" moves to tomorrow when the first block time is already past at now.
ScheduleIntent applyDateChoice(ScheduleIntent intent, DateChoice choice, const QDateTime& now);
// Minute-of-day test (seconds do not count), the complement of "today" staying today.
bool isSpecifiedTimePast(const ScheduleIntent& intent, const QDateTime& now);

} // namespace EntryPrompts

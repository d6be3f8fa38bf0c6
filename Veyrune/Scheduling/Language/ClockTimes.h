#pragma once

#include "GuardedPattern.h"
#include "ParseMoment.h"
#include "SentenceText.h"

#include "Veyrune/Models/TimeOfDayType.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <optional>

// When in the day a sentence puts its item: a clock time ("at 7:30pm", "half
// past ten") or a coarse time of day ("tomorrow morning"). Every time found is
// on the current day; the pipeline moves it onto a date named elsewhere.
namespace ClockTimes {

struct TimeOfDayReading
{
    std::optional<TimeOfDayType> timeOfDay;
    std::optional<QDateTime> start;
    // Never found by this reader; kept so the intent's end time has its source.
    std::optional<QDateTime> end;
};

TimeOfDayReading parseTimeOfDay(const SentenceText& lowerCased, const ParseMoment& moment);
// "half past", "quarter past" and "quarter to" an hour in words or digits.
std::optional<QDateTime> parseHalfQuarterTime(const SentenceText& text, const ParseMoment& moment);
// "7", "7pm", "7:30", "1730 pm".
std::optional<QDateTime> parseClockTime(const SentenceText& text, const ParseMoment& moment);

// Today at the time of a clock pattern's match: group 1 the hour, group 2 the
// optional minutes, group 3 the optional am or pm.
std::optional<QDateTime> clockTimeOf(const QRegularExpressionMatch& match, const ParseMoment& moment);

// "one" to "twelve", or a signed decimal integer; 0 for anything else.
qint64 numberFromWord(QStringView token);
// "one|two|…|twelve", the words numberFromWord reads, for use inside a pattern.
const QString& numberWordAlternatives();
// The start of a clock time as the time readers take one after "at": "3pm",
// "15:30", "7", "noon", "half past ten". For lookaheads inside other patterns.
const QString& clockTimeStart();
// "pm" adds 12 to hours below 12, "am" turns 12 into 0; without either the
// hour is read on the 24-hour clock.
qint64 applyHourRule(qint64 hour, QStringView suffix);

// The three half-and-quarter patterns in their order, shared with the block
// time reader.
enum class HalfQuarter { halfPast, quarterPast, quarterTo };
struct HalfQuarterPattern
{
    HalfQuarter kind;
    GuardedPattern pattern;
};
const QList<HalfQuarterPattern>& halfQuarterPatterns();

} // namespace ClockTimes

#pragma once

#include "ParseResult.h"
#include "ScheduleIntent.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// Turns one typed sentence ("read 20 pages every day at 9pm", "call mom
// tomorrow") into a ScheduleIntent. A rule-based reader: fixed phrase lists and
// patterns, each reading the whole sentence for its own fields, then a pass
// that joins clock times to dates, works out work blocks, flags a time without
// a date and scores what was recognised. Keeps nothing between calls; "now"
// comes from the Clock.
class NaturalLanguageParser
{
public:
    // Dates in the system time zone, read at each call.
    NaturalLanguageParser() = default;
    // Dates in the given zone, as for a user in another zone or a pinned test.
    explicit NaturalLanguageParser(QTimeZone zone);

    ParseResult parse(const QString& input) const;

    // The day of `day` at the hour and minute of `time`, seconds zero; `day`
    // unchanged when that time cannot be formed.
    QDateTime mergeDateAndTime(const QDateTime& time, const QDateTime& day) const;

    // 1.0 when anything counted was recognised (a date, a duration, a time of
    // day, a repetition, a priority, or a title other than the sentence), else 0.0.
    static double calculateConfidence(const ScheduleIntent& intent);

private:
    QTimeZone zone() const;

    std::optional<QTimeZone> m_zone;
};

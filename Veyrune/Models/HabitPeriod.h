#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class LocalHabit;
class LocalHabitLog;

// The period a habit's target counts in, on the local calendar: a day, a
// calendar week (starting on the locale's first weekday) or a calendar
// month. The streaks, the screen's progress, the sidebar row and the tracking
// summary all count by this one rule.
namespace HabitPeriod {

enum class Unit { day, week, month };

// "week" and "month" in any letter case; anything else, or none, is a day.
Unit unitOf(const std::optional<QString>& per);

// The target the habit counts against: its own, or once per period where it
// stores none, as its screen shows it ("1 time per day").
qint64 targetOf(const LocalHabit& habit);
// The same from the habit's stored target.
qint64 targetOf(std::optional<qint64> targetValue);

// The first day of the period holding `day`.
QDate startOf(const QDate& day, Unit unit);
// The same day one period earlier; a month back from the 31st lands on the
// last day of the month before.
QDate stepBack(const QDate& day, Unit unit);

// The local period holding `now`: its first instant and day, and the first
// instant and day of the next period, which no longer belongs to it. A log's
// day is weighed against the days, the same wherever it was logged. Days
// begin at local midnight (or the first instant after it on a clock change),
// so a week across a daylight-saving change is 167 or 169 hours long.
struct Bounds
{
    QDateTime start;
    QDateTime end;
    QDate firstDay;
    QDate nextFirstDay;
    bool contains(const QDateTime& instant) const { return instant >= start && instant < end; }
    bool contains(const QDate& day) const { return day >= firstDay && day < nextFirstDay; }
};
Bounds containing(const QDateTime& now, Unit unit);

// The sum of the completed logs of `habit` within the period holding `now`,
// a log without a value counting 1; the sum stays at the 64-bit limit
// instead of wrapping.
qint64 progress(const LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now);
// What is left of the habit's target in that period, never below 0.
qint64 remaining(const LocalHabit& habit, const QList<LocalHabitLog*>& logs, const QDateTime& now);

} // namespace HabitPeriod

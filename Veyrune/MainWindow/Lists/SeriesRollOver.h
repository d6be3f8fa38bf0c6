#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QUuid>

#include <optional>
#include <variant>
#include <vector>

class LocalAppointment;
class LocalEvent;
class ModelContext;

// Past events and appointments are kept current when their rows come on
// screen: an item whose target date has passed and that is not done is marked
// done and, when it repeats, its next occurrence is created. Occurrences are
// stored one at a time, so a series left alone advances one occurrence each
// time the row of its newest occurrence appears.
namespace SeriesRollOver {

enum class RepeatUnit { hour, day, week, month, year };

// "hour", "day", "week", "month" or "year" exactly, case included; no synonyms.
std::optional<RepeatUnit> repeatUnit(const QString& text);

// The date `count` units later in the calendar of `zone` (a week is seven
// days; wall-clock times keep across daylight-saving changes); the date
// itself when the calendar cannot form the result.
QDateTime advancedDate(const QDateTime& date, qint64 count, RepeatUnit unit,
    const QTimeZone& zone = QTimeZone::systemTimeZone());

// The target date has passed and the status is not "done".
bool isOverdue(const LocalEvent& event, const QDateTime& now);
bool isOverdue(const LocalAppointment& appointment, const QDateTime& now);

struct Outcome
{
    bool completed = false;
    // The next occurrence, when one was created.
    QUuid successorId;
};

// Tests the item again (another appearance may have completed it already),
// marks it done, stamps it pending and, for the user's own item that
// repeats, creates the next occurrence, in one save. A failed save leaves
// both as they were (nothing completed), for the next appearance to retry.
//
// Unlike a naive roll-over, the successor's id comes from the series and its
// index, and no successor is made when one with that place in the series is
// stored already, when the item is someone else's shared item, or when the
// calendar cannot move the date forward.
Outcome completeIfOverdue(ModelContext& context, LocalEvent& event, const QDateTime& now);
Outcome completeIfOverdue(ModelContext& context, LocalAppointment& appointment, const QDateTime& now);

using DatedItem = std::variant<LocalEvent*, LocalAppointment*>;
// Each of the items that is overdue still, completed as above, all in one
// save; the outcome of each, in order. A failed save completes none of them.
std::vector<Outcome> completeIfOverdue(
    ModelContext& context, const std::vector<DatedItem>& items, const QDateTime& now);

} // namespace SeriesRollOver

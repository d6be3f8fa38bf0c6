#pragma once

#include <QDateTime>

#include <optional>

// How an event's or appointment's start moves, wherever it is moved from
// (its screen, the calendar, the server's answer to a reschedule). The first
// start an item is given is kept as its original; a later move of a start it
// had to another minute than the original counts as rescheduled. None of it
// stamps or saves: the callers do. Header-only: the calendar's rules use it
// without the sync library.
namespace DatedStartRule {

// Whether the two fall in the same minute of the local calendar; seconds are ignored.
inline bool sameMinute(const QDateTime& a, const QDateTime& b)
{
    const QDateTime left = a.toLocalTime();
    const QDateTime right = b.toLocalTime();
    return left.date() == right.date() && left.time().hour() == right.time().hour()
        && left.time().minute() == right.time().minute();
}

// Sets the start (none clears it) and answers whether the move counts as a
// reschedule, which marks the item "rescheduled". The original is never
// cleared or moved once set.
template <typename Item>
bool apply(Item& item, const std::optional<QDateTime>& start)
{
    const std::optional<QDateTime> old = item.startDate();
    if (!item.originalStartDate() && start)
        item.setOriginalStartDate(start);
    item.setStartDate(start);
    const std::optional<QDateTime> original = item.originalStartDate();
    const bool rescheduled = original && start && old && !sameMinute(*original, *start);
    if (rescheduled)
        item.setLifecycleStatus(QStringLiteral("rescheduled"));
    return rescheduled;
}

// An end before the start: said wherever the two are edited (the new
// appointment's sheet refuses it, a detail screen warns under its end).
inline bool endsBeforeStart(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    return start && end && *end < *start;
}

// A start that has been committed: the item has its first start and a start
// now. Moving an appointment's committed start is the server's to do, so that
// its attendees are told.
template <typename Item>
bool committed(const Item& item)
{
    return item.originalStartDate().has_value() && item.startDate().has_value();
}

// What the server's reschedule did to the item, done here too: the start
// moves, the end moves with it, the first start stays the original and the
// item is "rescheduled".
template <typename Item>
void applyReschedule(Item& item, const QDateTime& start)
{
    const std::optional<QDateTime> old = item.startDate();
    if (!item.originalStartDate())
        item.setOriginalStartDate(old.value_or(start));
    if (old && item.targetDate())
        item.setTargetDate(item.targetDate()->addSecs(old->secsTo(start)));
    item.setStartDate(start);
    item.setLifecycleStatus(QStringLiteral("rescheduled"));
}

} // namespace DatedStartRule

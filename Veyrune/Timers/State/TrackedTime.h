#pragma once

#include "TimedItem.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"

#include <QDateTime>
#include <QTimeZone>

#include <optional>
#include <type_traits>

// Windows and sums of tracked time, shared by the cloud time cache, the
// session loader and the time-tracking figures so that all of them agree on
// what "today" holds. A session counts for the moment it started, whatever
// its length.
namespace TrackedTime {

// [start, end): a session counts when it started at or after start and before end.
struct Window
{
    QDateTime start;
    QDateTime end;

    bool contains(const QDateTime& moment) const { return moment >= start && moment < end; }
};

// From the start of the day of `now` to the start of the next calendar day in
// `zone`; where that cannot be formed, to `now`.
Window today(const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The backend column that names an item of this kind; empty for a kind that is not timed.
QString itemColumn(ItemKind kind);

// The rows of one item: its kind's column ("goal_id", "task_id" or
// "habit_id") equal to the id; a row without that id never matches. Works on
// every record that names its columns through `visit`.
template <typename Row>
bool belongsTo(const Row& row, ItemKind kind, const QUuid& itemId)
{
    const QString column = itemColumn(kind);
    bool named = false;
    const auto compare = [&](const char* name, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<QUuid>>)
            named = named || (value == itemId && column == QLatin1String(name));
    };
    Row::visit(row, compare);
    return named;
}

struct Sums
{
    qint64 today = 0;
    qint64 total = 0;

    bool operator==(const Sums&) const = default;
};

// Seconds started today and in all, over rows with `startedAt` and
// `durationSeconds`; a sum past 64 bits stays at its end instead of wrapping.
template <typename Rows>
Sums todayAndTotal(const Rows& rows, const Window& today)
{
    Sums sums;
    for (const auto& row : rows) {
        sums.total = CheckedArithmetic::saturatingAdd(sums.total, qint64(row.durationSeconds));
        if (today.contains(row.startedAt))
            sums.today = CheckedArithmetic::saturatingAdd(sums.today, qint64(row.durationSeconds));
    }
    return sums;
}

} // namespace TrackedTime

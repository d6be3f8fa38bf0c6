#pragma once

#include "CalendarFilterRules.h"
#include "VisibleRange.h"

#include "Veyrune/Platform/Persistence/Predicate.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <QUuid>

#include <optional>

class ModelContext;

// A goal, task, event or appointment that stands on one day just as it is stored (no
// repeat, step, block or length of its own, open, over no midnight) is a lone record:
// its one item is its row's values, so the store can count such records day by day and
// hand on only the first few of each day. A crowded month or a year of a person's items
// so comes as a few rows a day and kind, not an object an item.

// What of a lone record an item shows, as the store hands it on.
struct LoneRow
{
    QUuid id;
    QString title;
    bool autoScheduled = false;
    // Where its item stands: its start, or its target where it has none.
    QDateTime at;
    std::optional<QDateTime> target;
    std::optional<QDateTime> updatedAt;
    std::optional<QUuid> categoryId;

    // Newest edit first, a record never stamped last: the calendar's order of a kind's records.
    qint64 olderBy() const { return olderBy(updatedAt); }
    static qint64 olderBy(const std::optional<QDateTime>& updatedAt);
};

// One day's lone records of a kind: how many, and the first of them in the day's order
// (hand-placed first, then by the time they stand at, the newest edit first).
struct LoneDay
{
    int count = 0;
    QList<LoneRow> firsts;
};

struct LoneRecords
{
    QHash<QDate, LoneDay> days;
    // Those that pass for lone by their columns but reach over a midnight: the calendar
    // builds them as it builds the others.
    QSet<QUuid> spanning;
};

// The lone records of `Record` (a goal, task, event or appointment model) in `range`
// through `filter`, by the day of `zone` they stand on, at most `perDay` of each day
// handed on; none when the filter hides the kind, and none of `except`.
template <typename Record>
LoneRecords readLoneRecords(ModelContext& context, const VisibleRange& range,
    const CalendarFilterSelection& filter, const QTimeZone& zone, int perDay, const QSet<QUuid>& except = {});

// The rows of `Record` that are lone by their columns; never unknown for a row, so that
// its opposite keeps exactly the others.
template <typename Record>
Predicate standsAlone();

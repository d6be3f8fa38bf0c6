#pragma once

#include "UnscheduledItem.h"

#include "Veyrune/Models/TimeBlockOwner.h"

#include <QList>
#include <QMultiHash>
#include <QString>
#include <QUuid>

struct CalendarSources;
class LocalTimeBlock;
class ModelContext;

// The orders of the panel's list; the raw value is the menu's label.
enum class UnscheduledSort { type, alphabetical, date };

// Which items have no place in time and in what order the panel lists them:
// tasks, goals, events and appointments with no start, no target, no time
// block and no dated open step, neither finished nor cancelled; then the
// open undated steps of those four kinds. Reminders are never listed.
namespace UnscheduledCollection {

QList<UnscheduledSort> sorts();
QString label(UnscheduledSort sort);

// The records that have a time block, read once from the blocks so that the
// test of each record looks its own up instead of passing over all of them.
class BlockedRecords
{
public:
    explicit BlockedRecords(const QList<LocalTimeBlock*>& timeBlocks);
    // Whether a block names the record of that kind; a block may name its kind in any letter case.
    bool contains(const QUuid& id, TimeBlockOwner::Kind owner) const;

private:
    // The blocks' entity types, as stored.
    QMultiHash<QUuid, QString> m_typesById;
};

// The rest of the unscheduled test, for a record with neither a start nor a target date.
template <typename Record>
bool isUnscheduledUndated(const Record& record, const BlockedRecords& blocked);

// The unscheduled test of one record, for goals, tasks, events and appointments.
// The dates come first, in line: in a planner most records have them, and they
// are cheaper to read than the steps and blocks the rest of the test needs.
template <typename Record>
bool isUnscheduled(const Record& record, const BlockedRecords& blocked)
{
    return !record.hasStartOrTargetDate() && isUnscheduledUndated(record, blocked);
}

// What the list is made from, read from the store as it stands now: the live
// goals, tasks, events and appointments with neither a start nor a target, and
// those with a step that has no start and is not completed, newest edit first
// as in the whole store's read; and the blocks that name any of them. The
// list built from these is the one the whole store gives.
CalendarSources listedSources(ModelContext& context);

// The open undated steps of items that are neither finished nor cancelled.
QList<UnscheduledItem> unscheduledSteps(const CalendarSources& sources);
// The listed items in the sort's order; equal ones keep the order they were gathered in.
QList<UnscheduledItem> unscheduledItems(const CalendarSources& sources, UnscheduledSort sort);

bool compareByType(const UnscheduledItem& a, const UnscheduledItem& b);
bool compareByTitle(const UnscheduledItem& a, const UnscheduledItem& b);
bool compareByDate(const UnscheduledItem& a, const UnscheduledItem& b);

} // namespace UnscheduledCollection

#pragma once

#include "CalendarSources.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Calendar/CalendarViewMode.h"
#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Models/ItemRef.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// What a block's context menu offers and does: move it a week, split it
// into blocks, merge the blocks it is one of, delete what it stands for.
// A block item is known by the block it carries, never by its title.
namespace CalendarItemActions {

enum class Action { previousWeek, nextWeek, split, merge, remove };

// The menu's entries for the item in that view, in order. The day view
// splits records only; the week view their steps too. A habit has no week
// moves: its entries are made for every day from its start.
QList<Action> actionsFor(const CalendarEventItem& item, CalendarViewMode mode);
QString titleOf(Action action);
// The symbol beside the entry's title.
QString symbolOf(Action action);

// Cuts the item's span into `count` back-to-back blocks. An item without an
// end is left alone in the day view and taken as one hour in the week view.
// A split that cannot be made says why and leaves nothing of it behind.
Written split(const StoreWrite& writer, const CalendarEventItem& item, qint64 count, CalendarViewMode mode);
// Joins the blocks of the item's record or step back into one span.
Written merge(const StoreWrite& writer, const CalendarEventItem& item);

// The question to ask before deleting, when a delete takes more than the
// one occurrence or block shown (a repeating record, a habit, a split item);
// empty otherwise.
QString deleteWarning(const CalendarEventItem& item);

// The record a block stands for, deleted through the program's one deletion
// path; none for a step and for what is nobody's to delete (sleep,
// unavailable periods, holidays).
std::optional<ItemRef> recordOf(const CalendarEventItem& item);
// Soft-deletes an event's or appointment's step and removes a goal's or
// task's, marking the parent for sync.
Written removeStep(const StoreWrite& writer, const CalendarSources& sources, const CalendarEventItem& item);

} // namespace CalendarItemActions

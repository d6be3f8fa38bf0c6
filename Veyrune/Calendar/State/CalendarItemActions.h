#pragma once

#include "CalendarSources.h"

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Calendar/CalendarViewMode.h"

#include <QList>
#include <QString>

class ModelContext;

// What a block's context menu offers and does: move it a week, split it
// into blocks, merge the blocks it is one of, delete what it stands for.
// A block item is known by the block it carries, never by its title.
namespace CalendarItemActions {

enum class Action { previousWeek, nextWeek, split, merge, remove };

// The menu's entries for the item in that view, in order. The day view
// splits records only; the week view their steps too.
QList<Action> actionsFor(const CalendarEventItem& item, CalendarViewMode mode);
QString titleOf(Action action);

// Cuts the item's span into `count` back-to-back blocks. An item without an
// end is left alone in the day view and taken as one hour in the week view.
bool split(ModelContext& context, const CalendarEventItem& item, qint64 count, CalendarViewMode mode);
// Joins the blocks of the item's record or step back into one span.
bool merge(ModelContext& context, const CalendarEventItem& item);

// The question to ask before deleting, when a delete takes more than the
// one occurrence shown (a repeating record, a habit); empty otherwise.
QString deleteWarning(const CalendarEventItem& item);
// Soft-deletes the record (or an event's or appointment's step) and marks it
// for sync; a goal's or task's step is removed. Sleep, unavailable periods
// and holidays are nobody's to delete.
bool remove(ModelContext& context, const CalendarSources& sources, const CalendarEventItem& item);

} // namespace CalendarItemActions

#pragma once

#include "CalendarSyncService.h"

#include "Veyrune/Models/ItemKind.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

// The program's own events in a calendar, which the export writes
// (CalendarSyncExport.cpp) and the import knows again
// (CalendarSyncImport.cpp): the kinds that go out, the item an event stands
// for, and the record of what this store wrote into each calendar.
namespace CalendarOwnExports {

// What sets one kind's export apart from the others'.
struct ExportKind
{
    ItemKind kind;
    const char* word;
    const char* titlePrefix;
    // Events and appointments have their own dates; goals and tasks
    // without a target date are all-day.
    bool datedItem;
    const QString& settingKey;
};

inline const ExportKind GoalExport { ItemKind::goal, "goal", "Goal: ", false, CalendarSyncService::GoalsKey };
inline const ExportKind TaskExport { ItemKind::task, "task", "Task: ", false, CalendarSyncService::TasksKey };
inline const ExportKind EventExport { ItemKind::event, "event", "", true, CalendarSyncService::EventsKey };
inline const ExportKind AppointmentExport { ItemKind::appointment, "appointment", "", true,
    CalendarSyncService::AppointmentsKey };
inline const ExportKind ReminderExport { ItemKind::reminder, "reminder", "Reminder: ", true,
    CalendarSyncService::RemindersKey };

// The kind an export word names; goals for a word none does.
const ExportKind& kindOf(const QString& word);

// An id in capitals, as the exported files name their items.
QString upperText(const QUuid& id);

// The uids of the events the export wrote whose items the store holds
// (deleted ones too). The import leaves those, which are here already, and
// reads an export whose item is not (a folder restored on a new machine, a
// fresh account) like any other calendar's event.
Result<QSet<QString>, CalendarSyncError> ownExportsHeld(
    const QList<CalendarEvent>& events, ModelContext& context);

// The uids of the files this store has written into a calendar, kept in the
// store beside its rows: a new machine, or a store wiped for another account,
// starts with none and so removes no file it never wrote.
QSet<QString> exportedBefore(ModelContext& context, const QString& calendarId);
void rememberExported(
    ModelContext& context, const QString& calendarId, const QSet<QString>& before, const QSet<QString>& now);

} // namespace CalendarOwnExports

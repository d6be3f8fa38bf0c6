#pragma once

#include <QList>
#include <QString>

// The kinds of item: the main window lists them and selects one of each
// kind, and each has its own detail screen, whose settings are named after
// its title ("profile.showGoalSteps").
enum class ItemKind { goal, task, habit, event, appointment, odyssey, reminder };

namespace ItemKinds {

// All seven, in the order the selections are kept.
QList<ItemKind> allCases();
// The six whose selections exclude each other (the reminder stands apart).
QList<ItemKind> exclusiveGroup();
// The six that carry notes (every kind but the reminder).
QList<ItemKind> withNotes();
// Whether items of the kind have notes (every kind but the reminder).
bool carriesNotes(ItemKind kind);
// "Goal", "Task" …: the kind's name in texts.
QString title(ItemKind kind);

} // namespace ItemKinds

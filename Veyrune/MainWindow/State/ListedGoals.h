#pragma once

#include <QList>

class LocalGoal;
class MainWindowState;

// The goals the main window's goal list shows, as the window's state decides
// them: its filter, the goals' sort mode, the done goals it leaves out and
// the user's own settings of the goals others share with them.
namespace ListedGoals {

// The user's own goals, in the goals' mode's order.
QList<LocalGoal*> sorted(MainWindowState& window);
// The goals others share with the user, listed apart.
QList<LocalGoal*> shared(MainWindowState& window);

} // namespace ListedGoals

#pragma once

#include <QString>

// The kinds of item a detail screen shows.
enum class ItemKind { goal, task, event, appointment, habit, odyssey, reminder, participant };

namespace ItemKinds {

// The kind as the settings of its screen name it: "Goal", "Task" …
// ("profile.showGoalSteps"); a participant's view of a shared goal uses "Goal".
QString settingsName(ItemKind kind);

} // namespace ItemKinds

#pragma once

#include <QList>
#include <QString>

#include <optional>

// A sidebar list's sort mode, used by every kind's list despite its name. In
// the goal list `completed` also switches to the completed goals.
enum class GoalSortMode { manual, alphabetical, priority, dueDate, completed };

namespace GoalSortModes {

QList<GoalSortMode> allCases();
// The menu label and identity ("Manual", "Due Date" …).
QString rawValue(GoalSortMode mode);
// Exact, case-sensitive; any other text gives none.
std::optional<GoalSortMode> fromRawValue(QStringView text);

} // namespace GoalSortModes

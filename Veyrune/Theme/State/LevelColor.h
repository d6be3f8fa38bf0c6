#pragma once

#include <QColor>
#include <QString>

// The colour of a priority or difficulty level, as the sidebar rows and the
// detail screens' level cards show it: 2 white, 3 mint, 4 green, 5 blue,
// 6 indigo, 7 yellow, 8 orange, 9 pink, 10 red; 1 and any other value gray.
namespace LevelColor {

QString name(qint64 level);
QColor of(qint64 level);
// A reminder's level: the same hues, except that 2 stays the plain gray of 1.
QColor ofReminder(qint64 level);
// A shared habit's levels, as its participant screen tints them. Priority:
// 1 purple, 2 gray, 3 blue, 4 cyan, 5 mint, 6 green, 7 yellow, 8 orange,
// 9 pink, 10 red. Difficulty: 1 gray, 2 purple, 3 indigo, 4 blue, 5 cyan,
// 6 mint, 7 green, 8 yellow, 9 orange, 10 red. Any other value gray.
QColor ofHabitPriority(qint64 level);
QColor ofHabitDifficulty(qint64 level);

// One of the functions above: the hue of each level on a given screen.
using Scale = QColor (*)(qint64 level);

} // namespace LevelColor

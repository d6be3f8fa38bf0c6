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

} // namespace LevelColor

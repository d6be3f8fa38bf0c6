#include "LevelColor.h"

#include "ColorNames.h"

#include <array>

namespace LevelColor {

QString name(qint64 level)
{
    static const std::array<const char*, 9> names { "white", "mint", "green", "blue", "indigo", "yellow",
        "orange", "pink", "red" };
    if (level < 2 || level > 10)
        return QStringLiteral("gray");
    return QString::fromLatin1(names[std::size_t(level - 2)]);
}

QColor of(qint64 level)
{
    return ColorNames::colorFromName(name(level));
}

QColor ofReminder(qint64 level)
{
    return of(level == 2 ? 1 : level);
}

namespace {

QColor fromTen(const std::array<const char*, 10>& names, qint64 level)
{
    if (level < 1 || level > 10)
        return ColorNames::colorFromName(QStringLiteral("gray"));
    return ColorNames::colorFromName(QString::fromLatin1(names[std::size_t(level - 1)]));
}

} // namespace

QColor ofHabitPriority(qint64 level)
{
    static const std::array<const char*, 10> names { "purple", "gray", "blue", "cyan", "mint", "green",
        "yellow", "orange", "pink", "red" };
    return fromTen(names, level);
}

QColor ofHabitDifficulty(qint64 level)
{
    static const std::array<const char*, 10> names { "gray", "purple", "indigo", "blue", "cyan", "mint",
        "green", "yellow", "orange", "red" };
    return fromTen(names, level);
}

} // namespace LevelColor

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

} // namespace LevelColor

#include "DetailSectionKind.h"

#include <array>

namespace DetailSections {

namespace {

const std::array<const char*, 17> names { "Header", "Description", "Status", "Priority", "Difficulty",
    "StartDate", "TargetDate", "TimeOfDay", "TargetDuration", "Repeats", "Notifications", "Categories",
    "Tags", "Accountability", "Steps", "Apps", "Shortcuts" };

} // namespace

QList<DetailSectionKind> all()
{
    QList<DetailSectionKind> kinds;
    for (std::size_t i = 0; i < names.size(); ++i)
        kinds.append(DetailSectionKind(i));
    return kinds;
}

QString settingName(DetailSectionKind kind)
{
    return QString::fromLatin1(names[std::size_t(kind)]);
}

QString widgetName(DetailSectionKind kind, QStringView part)
{
    QString name = settingName(kind);
    name[0] = name[0].toLower();
    return name.append(part);
}

} // namespace DetailSections

#include "SidebarViewType.h"

#include "Veyrune/Models/RawValueMatch.h"

namespace SidebarViewTypes {

namespace {

constexpr std::array<QStringView, 9> rawValues { u"All", u"Goals", u"Tasks", u"Habits", u"Events",
    u"Appointments", u"Reminders", u"Odysseys", u"Calendar" };

} // namespace

QList<SidebarViewType> allCases()
{
    return RawValueMatch::allCases<SidebarViewType>(rawValues);
}

QString rawValue(SidebarViewType type)
{
    return rawValues[std::size_t(type)].toString();
}

std::optional<SidebarViewType> fromRawValue(QStringView text)
{
    return RawValueMatch::caseOf<SidebarViewType>(text, rawValues);
}

std::optional<ItemKind> kindOf(SidebarViewType type)
{
    switch (type) {
    case SidebarViewType::goals:
        return ItemKind::goal;
    case SidebarViewType::tasks:
        return ItemKind::task;
    case SidebarViewType::habits:
        return ItemKind::habit;
    case SidebarViewType::events:
        return ItemKind::event;
    case SidebarViewType::appointments:
        return ItemKind::appointment;
    case SidebarViewType::reminders:
        return ItemKind::reminder;
    case SidebarViewType::odysseys:
        return ItemKind::odyssey;
    case SidebarViewType::all:
    case SidebarViewType::calendar:
        break;
    }
    return std::nullopt;
}

QList<SidebarViewType> visibleViews(const QSet<ItemKind>& shownKinds)
{
    QList<SidebarViewType> views;
    if (shownKinds.isEmpty())
        return views;
    views.append(SidebarViewType::all);
    for (SidebarViewType view :
        { SidebarViewType::goals, SidebarViewType::tasks, SidebarViewType::habits, SidebarViewType::events,
            SidebarViewType::appointments, SidebarViewType::reminders, SidebarViewType::odysseys }) {
        if (shownKinds.contains(*kindOf(view)))
            views.append(view);
    }
    return views;
}

SidebarViewType initialView(const QString& defaultDashboard)
{
    return defaultDashboard == u"calendar" ? SidebarViewType::calendar : SidebarViewType::all;
}

std::optional<SidebarViewType> correctedView(SidebarViewType current, const QList<SidebarViewType>& visible)
{
    if (visible.contains(current) || visible.isEmpty() || current == SidebarViewType::calendar)
        return std::nullopt;
    return visible.first();
}

} // namespace SidebarViewTypes

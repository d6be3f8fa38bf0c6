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

} // namespace SidebarViewTypes

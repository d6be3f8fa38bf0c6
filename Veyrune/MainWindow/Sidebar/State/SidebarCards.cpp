#include "SidebarCards.h"

void SidebarCards::set(ItemKind kind, Maker maker)
{
    m_makers.insert(kind, std::move(maker));
}

std::optional<CardContent> SidebarCards::cardOf(
    ItemKind kind, const PersistentModel& item, const QDateTime& now) const
{
    const auto found = m_makers.constFind(kind);
    if (found == m_makers.cend() || !*found)
        return std::nullopt;
    return (*found)(item, now);
}

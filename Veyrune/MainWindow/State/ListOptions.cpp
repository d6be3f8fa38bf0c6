#include "ListOptions.h"

void ListOptions::setOwnSortMode(ItemKind kind, GoalSortMode mode)
{
    GoalSortMode& own = m_sortModes.ownMode(kind);
    own = mode;
    Q_EMIT changed();
    if (&own == &m_sortModes.goals || &own == &m_sortModes.odysseys)
        Q_EMIT listedItemsMayChange();
}

void ListOptions::setFilter(const ItemListFilter& filter)
{
    m_filter = filter;
    Q_EMIT changed();
}

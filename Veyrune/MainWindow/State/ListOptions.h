#pragma once

#include "Veyrune/MainWindow/Lists/GoalSortMode.h"
#include "Veyrune/MainWindow/Lists/ItemListFilter.h"
#include "Veyrune/MainWindow/Lists/SortModes.h"
#include "Veyrune/Models/ItemKind.h"

#include <QObject>

// How the main window's lists are sorted and filtered: the five sort modes,
// which start at manual with every window, and the category and tag filter.
// Main thread only.
class ListOptions : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The five modes together, with the rule of which one a kind's list follows.
    const SortModes& sortModes() const { return m_sortModes; }
    // A kind's own mode (tasks, events, appointments, odysseys; the goals' for the others).
    void setOwnSortMode(ItemKind kind, GoalSortMode mode);
    const ItemListFilter& filter() const { return m_filter; }
    void setFilter(const ItemListFilter& filter);

Q_SIGNALS:
    void changed();
    // The goals' or the odysseys' mode was set: which of them are listed, and so may stay open, follows it.
    void listedItemsMayChange();

private:
    SortModes m_sortModes;
    ItemListFilter m_filter;
};

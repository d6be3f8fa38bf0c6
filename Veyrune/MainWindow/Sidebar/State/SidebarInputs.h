#pragma once

#include "Veyrune/MainWindow/Lists/ItemListFilter.h"
#include "Veyrune/MainWindow/Lists/SidebarViewType.h"
#include "Veyrune/MainWindow/Lists/SortModes.h"

#include <QSet>
#include <QUuid>

// What of the main window's state the lists read: the view the sidebar
// shows, the sort modes, the filter and the done items left out.
struct SidebarInputs
{
    SidebarViewType view = SidebarViewType::all;
    SortModes modes;
    ItemListFilter filter;
    QSet<QUuid> hiddenCompletedGoals;
    // The done goals still listed (done a moment ago, or restored from the bin): a list read
    // from the store leaves out every other done goal by their status, naming these alone.
    QSet<QUuid> shownDoneGoals;

    friend bool operator==(const SidebarInputs&, const SidebarInputs&) = default;
};

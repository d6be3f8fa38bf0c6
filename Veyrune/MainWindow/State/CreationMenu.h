#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QList>
#include <QString>

class MainWindowSettings;

// The floating creation button of the detail column and its menu of kinds.
namespace CreationMenu {

struct Entry
{
    ItemKind kind;
    QString title;
    // The odyssey's mark and title start at the leading edge; the others' stand in the middle.
    bool atLeadingEdge = false;
};

// Manual entry on, goals or tasks offered, and no notes on show.
bool buttonVisible(const MainWindowSettings& settings, bool notesShown);
// Goal, task, habit, event, appointment and reminder as the sidebar offers
// them; the odyssey always.
QList<Entry> entries(const MainWindowSettings& settings);

} // namespace CreationMenu

#include "CreationMenu.h"

#include "MainWindowSettings.h"

namespace CreationMenu {

bool buttonVisible(const MainWindowSettings& settings, bool notesShown)
{
    return settings.enableManualInput() && (settings.shows(ItemKind::goal) || settings.shows(ItemKind::task))
        && !notesShown;
}

QList<Entry> entries(const MainWindowSettings& settings)
{
    QList<Entry> shown;
    for (const ItemKind kind : { ItemKind::goal, ItemKind::task, ItemKind::habit, ItemKind::event,
             ItemKind::appointment, ItemKind::reminder, ItemKind::odyssey }) {
        if (kind == ItemKind::odyssey || settings.shows(kind))
            shown.append({ kind, ItemKinds::title(kind), kind == ItemKind::odyssey });
    }
    return shown;
}

} // namespace CreationMenu

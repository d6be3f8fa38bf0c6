#include "CreationMenu.h"
#include "Veyrune/MainWindow/State/MainWindowKindRules.h"
#include "Veyrune/Theme/State/ThemeKindRules.h"

#include "MainWindowSettings.h"

#include "Veyrune/Models/ItemFamily.h"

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
        visitFamily(kind, [&](auto family) {
            using Family = decltype(family);
            if (MainWindowKindRules<Family::kind>::alwaysCreatable || settings.shows(kind))
                shown.append(
                    { kind, Family::title.toString(), ThemeKindRules<Family::kind>::markedByProgram });
        });
    }
    return shown;
}

} // namespace CreationMenu

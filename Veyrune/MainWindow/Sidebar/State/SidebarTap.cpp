#include "SidebarTap.h"
#include "Veyrune/MainWindow/State/MainWindowKindRules.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/ItemFamily.h"

void SidebarTap::applyTo(MainWindowState& state, ItemKind kind, const QUuid& id) const
{
    for (ItemKind other : ItemKinds::allCases()) {
        if (other == kind)
            continue;
        const bool apart = visitMainWindowRules(other, [](auto rules) { return rules.selectedApart; });
        const bool clears = apart ? clearsReminder : clearsOtherKinds;
        if (clears)
            state.select(other, std::nullopt);
    }
    state.select(kind, id);
    if (closesNotes)
        state.notes().closeAll();
}

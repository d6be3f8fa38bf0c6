#include "SidebarTap.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"

void SidebarTap::applyTo(MainWindowState& state, ItemKind kind, const QUuid& id) const
{
    for (ItemKind other : ItemKinds::allCases()) {
        if (other == kind)
            continue;
        const bool clears = other == ItemKind::reminder ? clearsReminder : clearsOtherKinds;
        if (clears)
            state.select(other, std::nullopt);
    }
    state.select(kind, id);
    if (closesNotes)
        state.notes().closeAll();
}

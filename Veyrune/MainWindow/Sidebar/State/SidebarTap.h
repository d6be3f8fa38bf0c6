#pragma once

#include "Veyrune/Models/ItemKind.h"

#include <QUuid>

class MainWindowState;

// What a tap on a row writes besides the row's own selection, by where the
// row stands (the All view and the shared goals select exclusively; an event
// tap clears the other kinds but keeps the notes open; a reminder tap touches
// nothing else …).
struct SidebarTap
{
    // The goal, task, habit, event, appointment and odyssey selections.
    bool clearsOtherKinds = false;
    // Only the exclusive tap clears a selected reminder.
    bool clearsReminder = false;
    bool closesNotes = false;

    static SidebarTap exclusive() { return { true, true, true }; }
    static SidebarTap closingNotes() { return { false, false, true }; }
    static SidebarTap clearingOthers() { return { true, false, false }; }
    static SidebarTap selectOnly() { return {}; }

    // Selects the row's item in the window, with what this tap clears.
    void applyTo(MainWindowState& state, ItemKind kind, const QUuid& id) const;

    friend bool operator==(const SidebarTap&, const SidebarTap&) = default;
};

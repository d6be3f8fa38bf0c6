#pragma once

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
    // Task rows also ask the toolbar to rebuild.
    bool refreshesToolbar = false;

    static SidebarTap exclusive() { return { true, true, true, false }; }
    static SidebarTap closingNotes() { return { false, false, true, false }; }
    static SidebarTap task() { return { false, false, true, true }; }
    static SidebarTap clearingOthers() { return { true, false, false, false }; }
    static SidebarTap selectOnly() { return {}; }

    friend bool operator==(const SidebarTap&, const SidebarTap&) = default;
};

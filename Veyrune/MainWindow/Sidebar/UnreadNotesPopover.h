#pragma once

#include "Veyrune/Theme/PopoverFrame.h"

class QLabel;
class SidebarActions;
class SidebarLists;
class UnreadNoteListView;
class UnreadNotesListModel;

// The list under the unread-notes button: every note others wrote on the
// user's items that the user has not seen, newest first, painted by one
// list (UnreadNoteListView). Choosing one marks it seen, opens its item's
// notes and closes the popover.
class UnreadNotesPopover : public PopoverFrame
{
    Q_OBJECT

public:
    UnreadNotesPopover(SidebarLists& lists, SidebarActions& actions, QWidget* parent = nullptr);

    // Brings the list up to date and opens below `anchor` (the button, in
    // global coordinates), lined up with its left side.
    void popUp(const QRect& anchor);
    // The notes as they are now, changing only the rows that changed.
    void rebuild();
    UnreadNoteListView& list() const { return *m_list; }

private:
    SidebarLists& m_lists;
    SidebarActions& m_actions;
    QLabel* m_count;
    UnreadNotesListModel* m_notes;
    UnreadNoteListView* m_list;
};

#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;
class SidebarActions;
class SidebarLists;

// The list under the unread-notes button: every note others wrote on the
// user's items that the user has not seen, newest first. Choosing one marks
// it seen, opens its item's notes and closes the popover.
class UnreadNotesPopover : public QFrame
{
    Q_OBJECT

public:
    UnreadNotesPopover(SidebarLists& lists, SidebarActions& actions, QWidget* parent = nullptr);

    // Fills the list afresh and opens below `anchor`, in global coordinates.
    void popUp(const QPoint& anchor);
    void rebuild();

private:
    SidebarLists& m_lists;
    SidebarActions& m_actions;
    QLabel* m_count;
    QVBoxLayout* m_rows;
};

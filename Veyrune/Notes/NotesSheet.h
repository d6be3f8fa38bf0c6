#pragma once

#include "NotesView.h"

#include "Veyrune/Models/ItemKind.h"

#include <QDialog>
#include <QUuid>

struct AppEnvironment;
struct NotesServices;

// An item's notes over the screen that opened them, with "Close" ("Done"
// over the calendar's item sheet): the way a detail screen or the calendar's
// item sheet shows a thread without leaving its place. It goes when closed.
class NotesSheet : public QDialog
{
    Q_OBJECT

public:
    NotesSheet(AppEnvironment& env, NotesServices& services, ItemKind kind, const QUuid& itemId,
        QWidget* over, NotesView::Closing closing = NotesView::Closing::Close);

    NotesView& notes() { return *m_notes; }

    // Opens the sheet over `over`, window-modal.
    static NotesSheet* open(AppEnvironment& env, NotesServices& services, ItemKind kind, const QUuid& itemId,
        QWidget* over, NotesView::Closing closing = NotesView::Closing::Close);

private:
    NotesView* m_notes;
};

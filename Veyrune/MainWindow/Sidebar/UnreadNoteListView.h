#pragma once

#include "Veyrune/Theme/PaintedListView.h"

class UnreadNotesListModel;

// The unread-notes list over an UnreadNotesListModel, each row drawn by
// UnreadNoteDelegate. A click on a row, or Return or Space on the current
// one, opens its note.
class UnreadNoteListView : public PaintedListView
{
    Q_OBJECT

public:
    explicit UnreadNoteListView(UnreadNotesListModel& model, QWidget* parent = nullptr);

Q_SIGNALS:
    void opened(const QUuid& noteId);

protected:
    int partForKey(const QKeyEvent& event) const override;
};

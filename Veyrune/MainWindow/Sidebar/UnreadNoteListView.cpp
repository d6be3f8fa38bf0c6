#include "UnreadNoteListView.h"

#include "UnreadNoteDelegate.h"

#include "Veyrune/MainWindow/Sidebar/State/UnreadNotesListModel.h"

using Part = UnreadNoteDelegate::Part;

UnreadNoteListView::UnreadNoteListView(UnreadNotesListModel& model, QWidget* parent)
    : PaintedListView(new UnreadNoteDelegate, parent)
{
    setObjectName(QStringLiteral("unreadNotes"));
    setAccessibleName(tr("Unread Notes"));
    setIdRole(UnreadNotesListModel::IdRole);
    setModel(&model);
    connect(this, &PaintedListView::partActivated, this, [this](const QModelIndex& index, int part) {
        if (part == int(Part::open))
            Q_EMIT opened(index.data(UnreadNotesListModel::IdRole).toUuid());
    });
}

int UnreadNoteListView::partForKey(const QKeyEvent& event) const
{
    return pressesRow(event) ? int(Part::open) : int(Part::none);
}

#include "UnreadNoteListView.h"

#include "UnreadNoteDelegate.h"

#include "Veyrune/MainWindow/Sidebar/State/UnreadNotesListModel.h"

#include <QKeyEvent>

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
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return int(Part::open);
    default:
        return int(Part::none);
    }
}

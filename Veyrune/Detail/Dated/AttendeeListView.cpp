#include "AttendeeListView.h"

#include "Veyrune/Detail/Dated/State/AttendeeListModel.h"

#include <QKeyEvent>

AttendeeListView::AttendeeListView(QWidget* parent)
    : PaintedListView(new AttendeeRowDelegate, parent)
{
    setIdRole(AttendeeListModel::IdRole);
    // The cards flow into as many columns as the width holds.
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
}

// Up and Down step through the cards in their order, as a screen reader
// reads them, whatever column the next one stands in.
QModelIndex AttendeeListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && (action == MoveDown || action == MoveUp)) {
        const int row = current.row() + (action == MoveDown ? 1 : -1);
        const QModelIndex next = model()->index(row, 0, rootIndex());
        return next.isValid() ? next : current;
    }
    return PaintedListView::moveCursor(action, modifiers);
}

int AttendeeListView::columnsAt(int width) const
{
    return AttendeeRowDelegate::columns(width);
}

int AttendeeListView::partForKey(const QKeyEvent& event) const
{
    if (event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace)
        return int(AttendeeRowDelegate::Part::remove);
    return PaintedRowDelegate::NoPart;
}

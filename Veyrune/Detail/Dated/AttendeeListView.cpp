#include "AttendeeListView.h"

#include "Veyrune/Detail/Dated/State/AttendeeListModel.h"

#include <QKeyEvent>

AttendeeListView::AttendeeListView(QWidget* parent)
    : PaintedListView(new AttendeeRowDelegate, parent)
{
    setIdRole(AttendeeListModel::IdRole);
}

int AttendeeListView::partForKey(const QKeyEvent& event) const
{
    if (event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace)
        return int(AttendeeRowDelegate::Part::remove);
    return PaintedRowDelegate::NoPart;
}

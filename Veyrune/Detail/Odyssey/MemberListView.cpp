#include "MemberListView.h"

#include "MemberCardDelegate.h"
#include "MemberListModel.h"

#include <QKeyEvent>

MemberListView::MemberListView(const MemberListModel& model, QWidget* parent)
    : PaintedListView(new MemberCardDelegate(model), parent)
{
    setIdRole(MemberListModel::IdRole);
}

int MemberListView::partForKey(const QKeyEvent& event) const
{
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return MemberCardDelegate::toggle;
    default:
        break;
    }
    return PaintedRowDelegate::NoPart;
}

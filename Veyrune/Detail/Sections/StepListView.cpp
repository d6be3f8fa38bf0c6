#include "StepListView.h"

#include "Veyrune/Detail/State/StepListModel.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

using Part = StepRowDelegate::Part;

StepListView::StepListView(QWidget* parent)
    : PaintedListView(new StepRowDelegate, parent)
{
    // A ticked step that names who ticked it stands taller than the rest.
    setUniformItemSizes(false);
    setIdRole(StepListModel::IdRole);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

int StepListView::partForKey(const QKeyEvent& event) const
{
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
        return int(Part::tick);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        return int(Part::dueDate);
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return int(Part::remove);
    default:
        break;
    }
    return int(Part::none);
}

void StepListView::keyPressEvent(QKeyEvent* event)
{
    const bool alt = (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    const bool up = event->key() == Qt::Key_Up;
    const int row = currentIndex().row();
    if (!alt || (!up && event->key() != Qt::Key_Down) || row < 0) {
        PaintedListView::keyPressEvent(event);
        return;
    }
    event->accept();
    const int landing = up ? row - 1 : row + 1;
    if (landing < 0 || landing >= model()->rowCount())
        return;
    // Down lands before the row after the next one.
    Q_EMIT moveRequested(row, up ? landing : row + 2);
}

QMimeData* StepListView::rowDragData(const QModelIndex& index) const
{
    return model()->mimeData({ index });
}

int StepListView::dropRow(const QPoint& position) const
{
    const int rows = model() ? model()->rowCount() : 0;
    const QModelIndex under = indexAt(position);
    if (!under.isValid())
        return position.y() < 0 ? 0 : rows;
    const QRect row = visualRect(under);
    return position.y() < row.center().y() ? under.row() : under.row() + 1;
}

void StepListView::dragEnterEvent(QDragEnterEvent* event)
{
    auto* steps = qobject_cast<StepListModel*>(model());
    if (!steps || !steps->rowOf(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void StepListView::dragMoveEvent(QDragMoveEvent* event)
{
    auto* steps = qobject_cast<StepListModel*>(model());
    if (!steps || !steps->rowOf(event->mimeData())) {
        event->ignore();
        return;
    }
    m_dropRow = dropRow(event->position().toPoint());
    viewport()->update();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void StepListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dropRow = -1;
    viewport()->update();
    event->accept();
}

void StepListView::dropEvent(QDropEvent* event)
{
    m_dropRow = -1;
    viewport()->update();
    auto* steps = qobject_cast<StepListModel*>(model());
    const std::optional<int> from = steps ? steps->rowOf(event->mimeData()) : std::nullopt;
    if (!from) {
        event->ignore();
        return;
    }
    const int to = dropRow(event->position().toPoint());
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // Dropped onto its own place: nothing moves.
    if (to != *from && to != *from + 1)
        Q_EMIT moveRequested(*from, to);
}

void StepListView::paintEvent(QPaintEvent* event)
{
    PaintedListView::paintEvent(event);
    if (m_dropRow < 0 || !model())
        return;
    const int rows = model()->rowCount();
    int y = 0;
    if (rows > 0)
        y = m_dropRow < rows ? visualRect(model()->index(m_dropRow, 0)).top()
                             : visualRect(model()->index(rows - 1, 0)).bottom() + 1;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawLine(QPoint(4, y), QPoint(viewport()->width() - 4, y));
}

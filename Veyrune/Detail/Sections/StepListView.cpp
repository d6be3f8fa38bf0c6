#include "StepListView.h"

#include "StepListAccessible.h"

#include "Veyrune/Detail/State/StepListModel.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

using Part = StepRowDelegate::Part;

StepListView::StepListView(QWidget* parent)
    : QListView(parent)
    , m_delegate(new StepRowDelegate(this))
{
    static const bool announced = [] {
        QAccessible::installFactory(StepListAccessible::factory);
        return true;
    }();
    Q_UNUSED(announced);
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The card shows through.
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

void StepListView::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QListView::setModel(model);
    if (!model)
        return;
    const auto resized = [this] { updateGeometry(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, resized);
    connect(model, &QAbstractItemModel::rowsRemoved, this, resized);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
        [this] { m_currentStep = currentIndex().data(StepListModel::IdRole).toUuid(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        updateGeometry();
        if (m_currentStep.isNull())
            return;
        const QModelIndexList same = this->model()->match(
            this->model()->index(0, 0), StepListModel::IdRole, m_currentStep, 1, Qt::MatchExactly);
        if (!same.isEmpty())
            selectionModel()->setCurrentIndex(same.first(), QItemSelectionModel::NoUpdate);
    });
    updateGeometry();
}

QSize StepListView::sizeHint() const
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    const int height = rows > 0 ? rows * sizeHintForRow(0) : 0;
    return { QListView::sizeHint().width(), height + 2 * frameWidth() };
}

QSize StepListView::minimumSizeHint() const
{
    return { QListView::minimumSizeHint().width(), sizeHint().height() };
}

QRect StepListView::partRect(const QModelIndex& index, Part part) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return m_delegate->partRect(option, index, part);
}

Part StepListView::partAt(const QPoint& position, const QModelIndex& index) const
{
    if (!index.isValid())
        return Part::none;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return m_delegate->partAt(option, index, position);
}

void StepListView::activatePart(const QModelIndex& index, Part part)
{
    if (index.isValid() && part != Part::none)
        Q_EMIT partActivated(index, part, partRect(index, part));
}

// The page scrolls to the row the keyboard moved to; the list itself never scrolls.
void StepListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    if (!current.isValid() || !hasFocus())
        return;
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(above); page && page->widget()) {
            const QRect row = visualRect(current);
            const QPoint middle = viewport()->mapTo(page->widget(), row.center());
            page->ensureVisible(middle.x(), middle.y(), 0, row.height());
            return;
        }
    }
}

void StepListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    Part part = Part::none;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
        part = Part::tick;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        part = Part::dueDate;
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        part = Part::remove;
        break;
    default:
        break;
    }
    if (part == Part::none || !current.isValid() || event->modifiers() & ~Qt::KeypadModifier) {
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
    activatePart(current, part);
}

void StepListView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedRow = index;
    m_pressPosition = event->position().toPoint();
    m_pressedPart
        = event->button() == Qt::LeftButton ? partAt(event->position().toPoint(), index) : Part::none;
}

void StepListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const Part pressed = std::exchange(m_pressedPart, Part::none);
    if (event->button() == Qt::LeftButton && index == m_pressedRow
        && partAt(event->position().toPoint(), index) == pressed)
        activatePart(index, pressed);
}

void StepListView::mouseMoveEvent(QMouseEvent* event)
{
    // A row pressed anywhere but on its buttons and check box is dragged.
    if (event->buttons() & Qt::LeftButton && m_pressedRow.isValid() && m_pressedPart == Part::none
        && (event->position().toPoint() - m_pressPosition).manhattanLength()
            >= QApplication::startDragDistance()) {
        startRowDrag(m_pressedRow);
        return;
    }
    QListView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    hover(index, partAt(event->position().toPoint(), index));
}

void StepListView::leaveEvent(QEvent* event)
{
    QListView::leaveEvent(event);
    hover({}, Part::none);
}

void StepListView::hover(const QModelIndex& index, Part part)
{
    const bool button = part == Part::dueDate || part == Part::remove;
    if (!m_delegate->setHovered(index, button ? part : Part::none))
        return;
    if (button)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    viewport()->update();
}

void StepListView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex index = fromKeyboard ? currentIndex() : indexAt(event->pos());
    if (!index.isValid())
        return;
    Q_EMIT menuRequested(
        index, fromKeyboard ? viewport()->mapToGlobal(visualRect(index).bottomLeft()) : event->globalPos());
}

void StepListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
}

void StepListView::startRowDrag(const QModelIndex& index)
{
    QMimeData* data = model()->mimeData({ index });
    m_pressedRow = QModelIndex();
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect row = visualRect(index);
    option.rect = QRect(QPoint(0, 0), row.size());
    QPixmap picture(row.size() * devicePixelRatioF());
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setOpacity(0.85);
        itemDelegate()->paint(&painter, option, index);
    }
    drag->setPixmap(picture);
    drag->setHotSpot(m_pressPosition - row.topLeft());
    drag->exec(Qt::MoveAction);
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
    QListView::paintEvent(event);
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

#include "PaintedListView.h"

#include "PaintedListAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

using Part = PaintedRowDelegate::Part;

PaintedListView::PaintedListView(PaintedRowDelegate* delegate, QWidget* parent)
    : QListView(parent)
    , m_delegate(delegate)
{
    static const bool announced = [] {
        QAccessible::installFactory(PaintedListAccessible::factory);
        return true;
    }();
    Q_UNUSED(announced);
    m_delegate->setParent(this);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The card shows through.
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
}

void PaintedListView::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QListView::setModel(model);
    allRowsChanged();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &PaintedListView::rowsCame);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &PaintedListView::rowsWent);
    connect(model, &QAbstractItemModel::rowsMoved, this, &PaintedListView::allRowsChanged);
    connect(model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            if (topLeft.parent() == rootIndex())
                rowsChanged(topLeft.row(), bottomRight.row());
        });
    connect(model, &QAbstractItemModel::layoutChanged, this, &PaintedListView::allRowsChanged);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_currentId = m_idRole ? currentIndex().data(m_idRole) : QVariant();
        m_currentPart = focusedPart();
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        allRowsChanged();
        if (!m_currentId.isValid())
            return;
        const QModelIndexList same
            = this->model()->match(this->model()->index(0, 0), m_idRole, m_currentId, 1, Qt::MatchExactly);
        if (same.isEmpty())
            return;
        selectionModel()->setCurrentIndex(same.first(), QItemSelectionModel::NoUpdate);
        setFocusedPart(m_currentPart);
    });
}

void PaintedListView::allRowsChanged()
{
    m_measured.fill({});
    updateGeometry();
}

void PaintedListView::rowsChanged(int first, int last)
{
    for (Measured& measured : m_measured) {
        const int rows = int(measured.heights.size());
        for (int row = std::max(first - 1, 0); row <= std::min(last + 1, rows - 1); ++row)
            measured.heights[row] = -1;
    }
    updateGeometry();
}

void PaintedListView::rowsCame(const QModelIndex& parent, int first, int last)
{
    if (parent != rootIndex())
        return;
    for (Measured& measured : m_measured)
        if (measured.width >= 0 && first <= measured.heights.size())
            measured.heights.insert(first, last - first + 1, -1);
    rowsChanged(first, last);
}

void PaintedListView::rowsWent(const QModelIndex& parent, int first, int last)
{
    if (parent != rootIndex())
        return;
    for (Measured& measured : m_measured)
        if (last < measured.heights.size())
            measured.heights.remove(first, last - first + 1);
    rowsChanged(first, first - 1);
}

int PaintedListView::rowsHeight(int width) const
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(0, 0, width, 0);
    if (uniformItemSizes())
        return rows > 0 ? rows * m_delegate->sizeHint(option, model()->index(0, 0, rootIndex())).height() : 0;
    auto measured = std::find_if(m_measured.begin(), m_measured.end(),
        [width](const Measured& known) { return known.width == width; });
    if (measured == m_measured.end()) {
        measured = m_measured.begin() + std::ptrdiff_t(m_nextMeasured);
        m_nextMeasured = (m_nextMeasured + 1) % m_measured.size();
        *measured = { width, {} };
    }
    // A change the list was not told of row by row starts the count afresh.
    if (measured->heights.size() != rows)
        measured->heights = QList<int>(rows, -1);
    const int columns = std::max(1, columnsAt(width));
    int height = 0;
    int line = 0;
    for (int row = 0; row < rows; ++row) {
        int& known = measured->heights[row];
        if (known < 0)
            known = m_delegate->sizeHint(option, model()->index(row, 0, rootIndex())).height();
        line = std::max(line, known);
        if ((row + 1) % columns == 0 || row == rows - 1) {
            height += line;
            line = 0;
        }
    }
    return height;
}

int PaintedListView::columnsAt(int) const
{
    return 1;
}

QSize PaintedListView::sizeHint() const
{
    const int width = viewport()->width() > 0 ? viewport()->width() : QListView::sizeHint().width();
    return { QListView::sizeHint().width(), rowsHeight(width) + 2 * frameWidth() };
}

QSize PaintedListView::minimumSizeHint() const
{
    return { QListView::minimumSizeHint().width(), sizeHint().height() };
}

bool PaintedListView::hasHeightForWidth() const
{
    return !uniformItemSizes();
}

int PaintedListView::heightForWidth(int width) const
{
    return rowsHeight(width - 2 * frameWidth()) + 2 * frameWidth();
}

void PaintedListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    // Rows that wrap at the width are as tall as the new width makes them
    // now, not after the stock list's delayed layout, and the page around
    // asks again how tall the list is: a height it was told at another
    // width would leave it room the rows do not fill, or too little.
    if (!uniformItemSizes() && event->size().width() != event->oldSize().width()) {
        doItemsLayout();
        updateGeometry();
    }
}

QStyleOptionViewItem PaintedListView::optionOf(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return option;
}

QList<Part> PaintedListView::partsOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    return m_delegate->parts(optionOf(index), index);
}

QList<PaintedMark> PaintedListView::marksOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const QStyleOptionViewItem option = optionOf(index);
    QList<PaintedMark> shown;
    for (const Part& part : m_delegate->parts(option, index))
        if (part.role == QAccessible::StaticText)
            shown.append(PaintedMark::text(part.rect, part.name));
    return shown + m_delegate->marks(option, index);
}

QRect PaintedListView::partRect(const QModelIndex& index, int part) const
{
    for (const Part& shown : partsOf(index))
        if (shown.id == part)
            return shown.rect;
    return {};
}

int PaintedListView::partAt(const QPoint& position, const QModelIndex& index) const
{
    if (!index.isValid())
        return PaintedRowDelegate::NoPart;
    return m_delegate->partAt(optionOf(index), index, position);
}

void PaintedListView::activatePart(const QModelIndex& index, int part)
{
    for (const Part& shown : partsOf(index)) {
        if (shown.id == part && shown.actionable()) {
            Q_EMIT partActivated(index, part, shown.rect);
            return;
        }
    }
}

int PaintedListView::focusedPart() const
{
    return m_delegate->focusedPart(currentIndex());
}

void PaintedListView::setFocusedPart(int part)
{
    const QModelIndex current = currentIndex();
    const QList<Part> parts = partsOf(current);
    const auto shown = std::find_if(
        parts.cbegin(), parts.cend(), [part](const Part& p) { return p.id == part && p.actionable(); });
    if (shown == parts.cend())
        part = PaintedRowDelegate::NoPart;
    if (!m_delegate->setFocused(current, part))
        return;
    viewport()->update();
    if (part == PaintedRowDelegate::NoPart || !QAccessible::isActive() || !hasFocus())
        return;
    if (QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this))
        if (QAccessibleInterface* row = list->child(current.row()))
            if (QAccessibleInterface* child = row->child(int(shown - parts.cbegin()))) {
                QAccessibleEvent focus(child, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
}

bool PaintedListView::stepFocus(int direction)
{
    QList<int> buttons;
    for (const Part& part : partsOf(currentIndex()))
        if (part.actionable())
            buttons << part.id;
    if (buttons.isEmpty())
        return false;
    const int at = buttons.indexOf(focusedPart());
    int next = at < 0 ? (direction > 0 ? 0 : int(buttons.size()) - 1) : at + direction;
    // Left of the first button is the row itself again.
    setFocusedPart(next >= 0 && next < buttons.size() ? buttons[next] : PaintedRowDelegate::NoPart);
    return true;
}

int PaintedListView::partForKey(const QKeyEvent&) const
{
    return PaintedRowDelegate::NoPart;
}

bool PaintedListView::pressesRow(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// The page scrolls to the row the keyboard moved to; the list itself never scrolls.
void PaintedListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    m_delegate->setFocused(current, PaintedRowDelegate::NoPart);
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

void PaintedListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (!current.isValid() || !plain) {
        QListView::keyPressEvent(event);
        return;
    }
    const bool sideways = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (sideways && stepFocus(event->key() == Qt::Key_Right ? 1 : -1)) {
        event->accept();
        return;
    }
    if (const int part = focusedPart(); pressesRow(*event) && part != PaintedRowDelegate::NoPart) {
        event->accept();
        activatePart(current, part);
        return;
    }
    if (const int part = partForKey(*event); part != PaintedRowDelegate::NoPart) {
        event->accept();
        activatePart(current, part);
        return;
    }
    QListView::keyPressEvent(event);
}

void PaintedListView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedRow = index;
    m_pressPosition = event->position().toPoint();
    m_pressedPart = event->button() == Qt::LeftButton ? partAt(event->position().toPoint(), index)
                                                      : PaintedRowDelegate::NoPart;
}

void PaintedListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const int pressed = std::exchange(m_pressedPart, PaintedRowDelegate::NoPart);
    if (event->button() == Qt::LeftButton && index == m_pressedRow && pressed != PaintedRowDelegate::NoPart
        && partAt(event->position().toPoint(), index) == pressed)
        activatePart(index, pressed);
}

void PaintedListView::clearPress()
{
    m_pressedRow = QModelIndex();
    m_pressedPart = PaintedRowDelegate::NoPart;
}

void PaintedListView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton && m_pressedRow.isValid()
        && m_pressedPart == PaintedRowDelegate::NoPart
        && (event->position().toPoint() - m_pressPosition).manhattanLength()
            >= QApplication::startDragDistance()) {
        if (QMimeData* data = rowDragData(m_pressedRow)) {
            dragRow(m_pressedRow, data);
            return;
        }
    }
    QListView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    hover(index, partAt(event->position().toPoint(), index));
}

QMimeData* PaintedListView::rowDragData(const QModelIndex&) const
{
    return nullptr;
}

QPixmap PaintedListView::rowPicture(const QModelIndex& index, qreal opacity) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QSize size = visualRect(index).size();
    option.rect = QRect(QPoint(0, 0), size);
    QPixmap picture(size * devicePixelRatioF());
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setOpacity(opacity);
    m_delegate->paint(&painter, option, index);
    return picture;
}

// The picture may be smaller than the row; the pointer holds it where it held the row.
void PaintedListView::dragRow(const QModelIndex& index, QMimeData* data)
{
    const QPoint pressedAt = m_pressPosition;
    const QPersistentModelIndex row = index;
    clearPress();
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QPixmap picture = rowDragPicture(row);
    const QRect place = visualRect(row);
    const qreal scale = place.width() > 0 ? picture.deviceIndependentSize().width() / place.width() : 1.0;
    drag->setPixmap(picture);
    drag->setHotSpot((pressedAt - place.topLeft()) * scale);
    drag->exec(rowDragActions());
}

void PaintedListView::leaveEvent(QEvent* event)
{
    QListView::leaveEvent(event);
    hover({}, PaintedRowDelegate::NoPart);
}

void PaintedListView::hover(const QModelIndex& index, int part)
{
    bool button = false;
    for (const Part& shown : partsOf(index))
        if (shown.id == part)
            button = shown.role == QAccessible::PushButton;
    if (!m_delegate->setHovered(index, button ? part : PaintedRowDelegate::NoPart))
        return;
    if (button)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    viewport()->update();
}

void PaintedListView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex index = fromKeyboard ? currentIndex() : indexAt(event->pos());
    if (!index.isValid())
        return;
    Q_EMIT menuRequested(
        index, fromKeyboard ? viewport()->mapToGlobal(visualRect(index).bottomLeft()) : event->globalPos());
}

void PaintedListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        allRowsChanged();
}

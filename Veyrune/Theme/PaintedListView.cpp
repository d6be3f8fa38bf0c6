#include "PaintedListView.h"

#include "PaintedListAccessible.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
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
    rowsChanged();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &PaintedListView::rowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &PaintedListView::rowsChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &PaintedListView::rowsChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, &PaintedListView::rowsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &PaintedListView::rowsChanged);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_currentId = m_idRole ? currentIndex().data(m_idRole) : QVariant();
        m_currentPart = focusedPart();
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        rowsChanged();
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

void PaintedListView::rowsChanged()
{
    m_measured.fill({});
    updateGeometry();
}

int PaintedListView::rowsHeight(int width) const
{
    for (const Measured& measured : m_measured)
        if (measured.width == width)
            return measured.height;
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(0, 0, width, 0);
    int height = 0;
    if (uniformItemSizes()) {
        if (rows > 0)
            height = rows * m_delegate->sizeHint(option, model()->index(0, 0, rootIndex())).height();
    } else {
        for (int row = 0; row < rows; ++row)
            height += m_delegate->sizeHint(option, model()->index(row, 0, rootIndex())).height();
    }
    m_measured[m_nextMeasured] = { width, height };
    m_nextMeasured = (m_nextMeasured + 1) % m_measured.size();
    return height;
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
    // now, not after the stock list's delayed layout.
    if (!uniformItemSizes() && event->size().width() != event->oldSize().width())
        doItemsLayout();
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
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (stepFocus(event->key() == Qt::Key_Right ? 1 : -1)) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const int part = focusedPart(); part != PaintedRowDelegate::NoPart) {
            event->accept();
            activatePart(current, part);
            return;
        }
        break;
    default:
        break;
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
    QListView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    hover(index, partAt(event->position().toPoint(), index));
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
        rowsChanged();
}

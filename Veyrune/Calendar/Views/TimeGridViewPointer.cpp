// The time grid under the pointer: hover, presses, moves and resizes of
// blocks, drags onto the hours from elsewhere, and the context menu.
#include "TimeGridView.h"

#include "GridBlockRules.h"

#include "Veyrune/Calendar/State/CalendarScreenState.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

void TimeGridView::leaveEvent(QEvent* event)
{
    if (m_split.left())
        update();
    QWidget::leaveEvent(event);
}

void TimeGridView::mousePressEvent(QMouseEvent* event)
{
    m_press.reset();
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The split button takes the press; its release splits.
    if (m_split.isOnButton(event->position()))
        return;
    if (const Block* block = blockAt(event->position()))
        m_press = Press { *block, event->position(), edgeAt(*block, event->position()), std::nullopt };
}

void TimeGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_press) {
        const Block* block = blockAt(event->position());
        if (m_split.moved(event->position(), block ? int(block - m_blocks.constData()) : -1))
            update();
        setCursor(block && edgeAt(*block, event->position()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    const QPointF travel = event->position() - m_press->at;
    if (m_press->spent)
        return;
    if (m_press->edge) {
        const CalendarEventItem& item = m_press->block.item;
        // The last span inside the bounds stays, so a release past them commits it.
        if (auto span = ResizeSnapping::resized(
                item.startDate(), *item.endDate(), *m_press->edge, travel.y(), hourHeight()))
            m_press->resized = span;
        update();
        return;
    }
    if (travel.manhattanLength() >= QApplication::startDragDistance()) {
        if (!GridBlockRules::isMovable(m_press->block.item)) {
            m_press->spent = true;
            return;
        }
        const Press press = *m_press;
        m_press.reset();
        startDrag(press);
    }
}

void TimeGridView::startDrag(const Press& press)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(DraggableCalendarEvent::fromItem(press.block.item).toMimeData());
    const QRect source = press.block.rect.toAlignedRect();
    if (showsWeek()) {
        // A week's drag carries a picture of its block as it stands.
        drag->setPixmap(grab(source));
        drag->setHotSpot((press.at - source.topLeft()).toPoint());
    } else {
        drag->setPixmap(CalendarPainter::dragPreview(
            press.block.item, press.block.timeText, font(), devicePixelRatioF()));
        drag->setHotSpot(QPoint(8, 8));
    }
    // A week's picture is its block held where it was pressed, so the block's
    // top lands on the slot; a day's patch follows the pointer, which lands there.
    m_dragOffset = showsWeek() ? press.at.y() - press.block.rect.top() : 0;
    const CalendarEventItem& item = press.block.item;
    m_dragged = DraggedBlock { item.originalId(), item.originalStepId(), item.startDate(), press.block.day };
    m_drag.begin(showsWeek());
    update();
    // The drop's reschedule waits for the drag's own loop to end; the block stays until the rebuild.
    if (m_runDrag)
        m_runDrag(*drag);
    else
        drag->exec(Qt::MoveAction);
    m_drag.end();
    m_dragged.reset();
    m_dragOffset = 0;
    update();
}

// A reminder's popover waits for the user; a timed block's closes by itself.
void TimeGridView::showPopover(const Block& block)
{
    if (block.item.isPeriod())
        return;
    const auto closing = block.item.itemCase() == CalendarEventItem::Case::reminder
        ? CalendarPopover::Closing::byUser
        : CalendarPopover::Closing::byItself;
    m_popover.open(block.item, block.rect.toAlignedRect(), QStringLiteral("calendarBlockPopover"), closing);
}

void TimeGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const std::optional<Press> press = std::exchange(m_press, std::nullopt);
    if (press && press->spent)
        return;
    if (!press && m_split.isOnButton(event->position())) {
        Q_EMIT splitRequested(m_blocks[m_split.hovered()].item);
        return;
    }
    if (press && press->edge) {
        if (press->resized)
            Q_EMIT resized(press->block.item, press->resized->start, press->resized->end);
        // A click on a block's edge is a click on the block: nothing was resized.
        else if (event->position() == press->at)
            showPopover(press->block);
        update();
        return;
    }
    if (const Block* block = blockAt(event->position())) {
        showPopover(*block);
        return;
    }
    if (const QDateTime slot = slotAt(event->position()); slot.isValid())
        Q_EMIT slotActivated(slot);
}

bool TimeGridView::followDrag(const QPointF& position)
{
    const auto zone = GridDrag::zoneAt(position.x(), width());
    m_drag.moved(slotAt(position - QPointF(0, m_dragOffset)), zone);
    return !m_drag.zone();
}

// Entered even on an edge zone, so that the moves that follow come here. A
// drag from outside the grid lands too, in the day as in the week: the
// unscheduled list's items are dragged onto the hours.
void TimeGridView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasFormat(DraggableCalendarEvent::mimeType()))
        return;
    followDrag(event->position());
    event->acceptProposedAction();
}

void TimeGridView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(DraggableCalendarEvent::mimeType()))
        return;
    if (followDrag(event->position()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TimeGridView::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    m_drag.left();
}

void TimeGridView::dropEvent(QDropEvent* event)
{
    if (!m_drag.dropped())
        return event->ignore();
    const auto payload = DraggableCalendarEvent::fromMimeData(event->mimeData());
    const QDateTime slot = slotAt(event->position() - QPointF(0, m_dragOffset));
    if (!payload || !slot.isValid())
        return;
    event->acceptProposedAction();
    // Qt names a source only for a drag this program started.
    Q_EMIT dropped(*payload, slot,
        event->source() ? DraggableCalendarEvent::Origin::Program : DraggableCalendarEvent::Origin::Outside);
}

void TimeGridView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard && m_walk.focused() >= 0) {
        const Block& focused = m_blocks[m_walk.focused()];
        if (!GridBlockRules::isMarker(focused.item))
            Q_EMIT menuRequested(focused.item, mapToGlobal(focused.rect.center().toPoint()));
        return;
    }
    if (const Block* block = blockAt(event->pos()); block && !GridBlockRules::isMarker(block->item))
        Q_EMIT menuRequested(block->item, event->globalPos());
}

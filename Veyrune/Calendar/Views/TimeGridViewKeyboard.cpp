// The time grid from the keyboard and to a screen reader: the walk through
// its blocks, their focus ring and the names they are read by.
#include "TimeGridView.h"

#include "GridBlockRules.h"

#include "Veyrune/Calendar/State/CalendarScreenState.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"

#include <QKeyEvent>
#include <QLocale>
#include <QScrollArea>

void TimeGridView::keyPressEvent(QKeyEvent* event)
{
    const std::optional<BlockWalk::Step> step = BlockWalk::stepOf(event->key());
    const bool opens = BlockWalk::opens(event->key());
    if (m_walk.isEmpty() || !(step || opens)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (opens) {
        if (m_walk.focused() >= 0)
            showPopover(m_blocks[m_walk.focused()]);
        return;
    }
    if (!(event->modifiers() & Qt::AltModifier)) {
        focusBlock(m_walk.stepped(*step));
        return;
    }
    if (m_walk.focused() < 0 || !GridBlockRules::isMovable(m_blocks[m_walk.focused()].item))
        return;
    // The same request a drop makes, so a keyboard move asks and writes as a drag does.
    if (const std::optional<QDateTime> start = m_walk.movedStart(*step, m_state.timeZone()))
        Q_EMIT dropped(DraggableCalendarEvent::fromItem(m_blocks[m_walk.focused()].item), *start,
            DraggableCalendarEvent::Origin::Program);
}

void TimeGridView::focusBlock(int index)
{
    m_walk.focus(index);
    const Block& block = m_blocks[index];
    // The grid scrolls in its area; the block comes into view there.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            const QPoint centre = block.rect.center().toPoint();
            area->ensureVisible(centre.x(), centre.y(), int(block.rect.width() / 2) + 8,
                int(std::min(block.rect.height() / 2, hourHeight())) + 8);
            break;
        }
    }
    update();
    announceFocus(*this, index);
}

void TimeGridView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_walk.focused() < 0 && event->reason() != Qt::MouseFocusReason)
        if (const std::optional<int> entry = m_walk.entry(visibleRegion().boundingRect()))
            focusBlock(*entry);
    update();
}

void TimeGridView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

// The theme's focus ring round the block the keyboard is on.
void TimeGridView::paintFocus(QPainter& painter)
{
    if (hasFocus() && m_walk.focused() >= 0)
        paintFocusRing(painter, palette(), m_blocks[m_walk.focused()].rect);
}

QString TimeGridView::partName(int index) const
{
    const Block& block = m_blocks[index];
    QStringList words { block.item.displayTitle() };
    const QTimeZone& zone = m_state.timeZone();
    const bool clock24 = m_state.use24HourFormat();
    if (!block.timeText.isEmpty()) {
        words.append(block.timeText);
    } else if (block.item.isPeriod() && block.item.endDate()) {
        // A period shows no times, and a night drawn as two pieces of one day
        // (its morning and its evening) is told apart by the hours each covers.
        const QDateTime midnight = DayBounds::of(block.day, zone).start;
        const QDateTime nextMidnight = DayBounds::of(block.day.addDays(1), zone).start;
        words.append(formatTime(std::max(midnight, block.item.startDate()), clock24, zone)
            + QStringLiteral(" - ")
            + formatTime(std::min(nextMidnight, *block.item.endDate()), clock24, zone));
    } else {
        // A marker (a reminder's) draws no time: its place on the grid is its
        // moment, which a listener can only hear.
        words.append(formatTime(block.item.startDate(), clock24, zone));
    }
    // The same item comes back on each day of a week.
    if (showsWeek())
        words.append(QLocale().toString(block.day, QLocale::LongFormat));
    return words.join(QStringLiteral(", "));
}

#pragma once

#include "CalendarPainter.h"
#include "CalendarPopover.h"
#include "GridColumns.h"
#include "PaintedParts.h"

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Calendar/DraggableCalendarEvent.h"
#include "Veyrune/Calendar/State/BlockWalk.h"
#include "Veyrune/Calendar/State/GridBlock.h"
#include "Veyrune/Calendar/State/GridDrag.h"
#include "Veyrune/Calendar/State/ResizeSnapping.h"
#include "Veyrune/Calendar/State/SplitHover.h"
#include "Veyrune/Theme/State/VeyruneTheme.h"

#include <QHash>
#include <QStaticText>
#include <QTimer>
#include <QWidget>

#include <functional>

class CalendarScreenState;
class QDrag;

// The painted time grid of the day and week views: one column per day, an
// hour every `hourHeight()` points, the sleep and unavailable bands, the timed
// blocks side by side where they overlap, reminder markers and the
// current-time line. Blocks are laid out when the items or the size change,
// never while painting, and found again by hit testing. A block is dragged
// to another slot (any calendar payload is taken; a habit's entries, which
// stand for every day of it, are not dragged) or resized by its edges in
// quarter hours. While a block is dragged it is dimmed, the quarter hour it
// would start at is tinted, and on the week grid resting at either edge
// pages the week. A click on a block opens a popover naming its item, whose
// row opens the item; a timed block's popover closes by itself after a
// while, a reminder's stays. From the keyboard the arrows walk the blocks (up and
// down in time, left and right across days), Return opens one's popover, the menu key
// shows its menu, and Alt with the arrows moves it a quarter hour or a day
// as a drop there would.
class TimeGridView : public QWidget, public PaintedParts, public PaintedMarks
{
    Q_OBJECT

public:
    static constexpr double dayHourHeight = 60;
    static constexpr double weekHourHeight = 80;

    struct Block : GridBlock
    {
        // What a timed block shows and its times; periods and reminder markers need neither.
        CalendarPainter::Face face {};
        QString timeText {};
    };

    explicit TimeGridView(CalendarScreenState& state, QWidget* parent = nullptr);

    // One hour's height in the mode shown: a week's seven narrow columns get taller hours than a day.
    double hourHeight() const;
    // The week tints today's column and a drag's slot in the theme's colour.
    void setTheme(VeyruneTheme theme);

    const GridColumns& columns() const { return m_columns; }
    // Every timed block, period band and reminder marker as drawn, bottom to top.
    const QList<Block>& blocks() const { return m_blocks; }
    const Block* blockAt(const QPointF& point) const;
    // The quarter hour under a point of the grid.
    QDateTime slotAt(const QPointF& point) const;
    QSize sizeHint() const override;

    int partCount() const override { return int(m_blocks.size()); }
    QRect partRect(int index) const override { return m_blocks[index].rect.toAlignedRect(); }
    QString partName(int index) const override;
    void activatePart(int index) override { showPopover(m_blocks[index]); }
    int focusedPart() const override { return hasFocus() ? m_walk.focused() : -1; }

    // A timed block's popover closes on its own after this long.
    static constexpr int PopoverCloseMs = CalendarPopover::CloseMs;
    // The open block popover, if any; a closed one lingers until deleted.
    ItemPopover* popover() const { return m_popover.shown(); }

    // The drag of one of the grid's blocks, while it runs.
    const GridDrag& drag() const { return m_drag; }
    // For tests: what runs a drag the grid started, in place of the platform's drag loop.
    void setDragRunner(std::function<void(QDrag&)> run) { m_runDrag = std::move(run); }

Q_SIGNALS:
    void itemActivated(const CalendarEventItem& item);
    void slotActivated(const QDateTime& start);
    // The columns or blocks moved (new items, a new width).
    void laidOut();
    // A calendar payload was dropped so that its start lands on `start`.
    void dropped(
        const DraggableCalendarEvent& payload, const QDateTime& start, DraggableCalendarEvent::Origin origin);
    // A block was resized: its item and its new start and end.
    void resized(const CalendarEventItem& item, const QDateTime& start, const QDateTime& end);
    // The split button of a block under the pointer was pressed.
    void splitRequested(const CalendarEventItem& item);
    // The context menu of a block was asked for at a point on the screen.
    void menuRequested(const CalendarEventItem& item, const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The blocks' and bands' words, the reminder markers, the hours down the gutter and the current-time dot.
    QList<PaintedMark> paintedMarks() const override;

private:
    struct Press
    {
        Block block;
        QPointF at;
        std::optional<ResizeSnapping::Edge> edge;
        std::optional<ResizeSnapping::Result> resized;
        // Pulled beyond the drag distance without a drag (a habit's entry): a release does nothing.
        bool spent = false;
    };

    void startDrag(const Press& press);
    // The popover naming a block's item; a period has none.
    void showPopover(const Block& block);
    void paintSplitButton(QPainter& painter);
    void paintReminder(QPainter& painter, const Block& block);
    // Follows a drag of a calendar payload over the grid; whether it may drop here.
    bool followDrag(const QPointF& position);
    bool isDragged(const Block& block) const;
    // Whether the grid lays out a week's columns rather than a day's one.
    bool showsWeek() const { return m_columns.days.size() > 1; }
    void paintDropSlot(QPainter& painter);
    void focusBlock(int index);
    void paintFocus(QPainter& painter);
    std::optional<ResizeSnapping::Edge> edgeAt(const Block& block, const QPointF& point) const;
    void relayout();
    void prepareFaces();
    void paintToday(QPainter& painter);
    void paintHours(QPainter& painter);
    void paintNow(QPainter& painter);
    const CalendarPainter::Texts& texts() const;
    // Where the gutter's label of hour `index` + 1 is drawn.
    QRectF hourLabelRect(qsizetype index) const;
    // The current time's place at the start of its day's column, while that day is shown.
    std::optional<QPointF> nowPoint() const;

    CalendarScreenState& m_state;
    GridColumns m_columns;
    QList<Block> m_blocks;
    CalendarPainter::Faces m_dayFaces { CalendarPainter::Look::DayBlock };
    CalendarPainter::Faces m_weekFaces { CalendarPainter::Look::WeekBlock };
    // Time texts by start and end, kept from the last layout: formatting
    // times in the zone is dear, and most blocks come back unchanged.
    QHash<std::pair<qint64, qint64>, QString> m_timeTexts;
    bool m_timeTextsIn24h = false;
    // "1 AM" to "11 PM" (or "01:00" to "23:00") down the gutter.
    QList<QStaticText> m_hourLabels;
    QTimer m_minute;
    CalendarPopover m_popover { *this };
    SplitHover m_split;
    std::optional<Press> m_press;
    // How far below the dragged block's top the pointer held it, on a week (none on a day).
    double m_dragOffset = 0;
    GridDrag m_drag;
    // The block being dragged from here, by what it shows and where: an
    // item's id is new at every rebuild, and a drag that pages away and back
    // still finds its block.
    struct DraggedBlock
    {
        QUuid record;
        std::optional<QUuid> step;
        QDateTime start;
        QDate day;
    };
    std::optional<DraggedBlock> m_dragged;
    std::function<void(QDrag&)> m_runDrag;
    BlockWalk m_walk;
    VeyruneTheme m_theme = VeyruneTheme::Classic;
};

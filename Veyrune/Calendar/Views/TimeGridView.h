#pragma once

#include "GridColumns.h"

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Calendar/State/BlockLayout.h"

#include <QHash>
#include <QTimer>
#include <QWidget>

class CalendarScreenState;

// The painted time grid of the day and week views: one column per day, an
// hour every `hourHeight` points, the sleep and unavailable bands, the timed
// blocks side by side where they overlap, reminder markers and the
// current-time line. Blocks are laid out when the items or the size change,
// never while painting, and found again by hit testing.
class TimeGridView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double hourHeight = 60;

    struct Block
    {
        CalendarEventItem item;
        QDate day;
        QRectF rect;
    };

    explicit TimeGridView(CalendarScreenState& state, QWidget* parent = nullptr);

    const GridColumns& columns() const { return m_columns; }
    // Every timed block, period band and reminder marker as drawn, bottom to top.
    const QList<Block>& blocks() const { return m_blocks; }
    const Block* blockAt(const QPointF& point) const;
    // The quarter hour under a point of the grid.
    QDateTime slotAt(const QPointF& point) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void itemActivated(const CalendarEventItem& item);
    void slotActivated(const QDateTime& start);
    // The columns or blocks moved (new items, a new width).
    void laidOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void relayout();
    void paintHours(QPainter& painter);
    void paintNow(QPainter& painter);

    CalendarScreenState& m_state;
    GridColumns m_columns;
    QList<Block> m_blocks;
    QTimer m_minute;
};

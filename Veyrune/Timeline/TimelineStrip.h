#pragma once

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Timeline/State/TimelineGeometry.h"

#include "Veyrune/Theme/PaintedMarks.h"

#include <QList>
#include <QWidget>

#include <optional>

// The seven days of hour columns with the day's items, painted in one widget
// that sits in a horizontal scroll area: zones behind, then the timed blocks
// in their rows, the reminders' bells and the current-time marker. Only what
// an exposure needs is painted, and a clock tick repaints the marker alone.
// Left and Right move the keyboard focus along the items, Return or Space
// opens the focused one as a click does.
class TimelineStrip : public QWidget, public PaintedMarks
{
    Q_OBJECT

public:
    struct Look
    {
        double height = 80.0;
        bool transparentBackground = false;
        bool use24HourFormat = false;
    };

    explicit TimelineStrip(QWidget* parent = nullptr);

    void setItems(const QList<CalendarEventItem>& items);
    void setSelectedDate(QDate date, const QTimeZone& zone = QTimeZone::systemTimeZone());
    void setNow(const QDateTime& now);
    void setLook(const Look& look);

    const TimelineGeometry& geometry() const { return m_geometry; }
    const Look& look() const { return m_look; }
    // Where a clickable item (a block or a reminder) is drawn.
    std::optional<QRectF> itemRect(const QUuid& id) const;
    std::optional<CalendarEventItem> itemAt(const QPointF& point) const;
    std::optional<CalendarEventItem> focusedItem() const;
    QRectF markerRect() const;
    // What the strip paints behind the hours: clear when the look asks for a transparent background.
    QColor background() const;

    QSize sizeHint() const override;
    // The hours, the bands', blocks' and marker's words and the reminders' marks.
    QList<PaintedMark> paintedMarks() const override;

Q_SIGNALS:
    // A click (or Return on the focused item): the popover opens at `rect`.
    void itemActivated(const CalendarEventItem& item, const QRect& rect);
    // The keyboard moved to an item: the view scrolls it into sight.
    void itemFocused(const QRect& rect);
    // The height or the background changed.
    void lookChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    enum class Shape { block, reminder, zone };
    struct Placed
    {
        CalendarEventItem item;
        QRectF rect;
        Shape shape;
    };

    void relayout();
    void paintGrid(QPainter& painter, const QRectF& exposed) const;
    void paintZone(QPainter& painter, const Placed& zone) const;
    void paintBlock(QPainter& painter, const Placed& block) const;
    void paintReminder(QPainter& painter, const Placed& reminder) const;
    void paintMarker(QPainter& painter) const;
    QRectF hourLabelRect(int column) const;
    static QRectF zoneTextRect(const Placed& zone);
    // A block's title and, after it, its times.
    std::pair<QRectF, QRectF> blockTextRects(const Placed& block) const;
    QRectF markerLabelRect() const;
    void moveFocus(int step);

    QList<CalendarEventItem> m_items;
    TimelineGeometry m_geometry;
    QTimeZone m_zone;
    QDateTime m_now;
    Look m_look;
    QList<Placed> m_zones;
    // Blocks in layout order, then reminders: the order they are painted and focused in.
    QList<Placed> m_clickables;
    int m_focused = -1;
};

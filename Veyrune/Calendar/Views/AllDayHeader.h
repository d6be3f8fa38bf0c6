#pragma once

#include "CalendarPainter.h"
#include "GridColumns.h"
#include "PaintedParts.h"

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Theme/State/ReadableColor.h"

#include <QWidget>

class CalendarScreenState;

// Above the time grid: each column's weekday and date, and beneath them the
// day's all-day items (due markers, items starting at midnight) as chips.
class AllDayHeader : public QWidget, public PaintedParts, public PaintedMarks
{
    Q_OBJECT

public:
    struct Chip
    {
        CalendarEventItem item;
        QDate day;
        QRectF rect;
        CalendarPainter::Face face {};
    };

    AllDayHeader(CalendarScreenState& state, QWidget* parent = nullptr);

    void setColumns(const GridColumns& columns);
    const QList<Chip>& chips() const { return m_chips; }
    // The font the chips' titles were last painted in.
    const QFont& chipTitleFont() const { return m_chipFaces.texts().title; }
    QSize sizeHint() const override;

    int partCount() const override { return int(m_chips.size()); }
    QRect partRect(int index) const override { return m_chips[index].rect.toAlignedRect(); }
    QString partName(int index) const override;
    void activatePart(int index) override { Q_EMIT itemActivated(m_chips[index].item); }
    // The days' names and numbers and the chips' words.
    QList<PaintedMark> paintedMarks() const override;

Q_SIGNALS:
    void itemActivated(const CalendarEventItem& item);
    void dayActivated(QDate day);
    void menuRequested(const CalendarEventItem& item, const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QRectF allDayLabelRect() const;
    Qt::Alignment allDayLabelAlignment() const;
    bool showsWeek() const;
    double titleHeight() const;
    // Where each item's chip (week) or row (day) stands, and how far apart.
    double rowPitch() const;
    QSizeF chipSize() const;
    QPointF chipOrigin(qsizetype column, qsizetype row) const;
    void relayout();
    void prepareFaces();
    // A week day's title cell: its short name over its number, today's on a circle.
    QRectF titleCell(qsizetype column) const;
    QRectF dayNameRect(const QRectF& cell) const;
    QRectF dayNumberRect(const QRectF& cell) const;
    void paintTitle(QPainter& painter, qsizetype column, QDate today) const;
    void paintWeekChips(QPainter& painter) const;
    void paintColumnEdges(QPainter& painter) const;
    ReadableColor::Tinted todayLook() const;

    CalendarScreenState& m_state;
    GridColumns m_columns;
    QList<Chip> m_chips;
    int m_rows = 0;
    // A day's row draws its items as bars, a week's columns as chips.
    CalendarPainter::Faces m_faces { CalendarPainter::Look::AllDayRow };
    CalendarPainter::Faces m_chipFaces { CalendarPainter::Look::Chip };
};

#pragma once

#include "GridColumns.h"

#include "Veyrune/Calendar/CalendarEventItem.h"

#include <QWidget>

class CalendarScreenState;

// Above the time grid: each column's weekday and date, and beneath them the
// day's all-day items (due markers, items starting at midnight) as chips.
class AllDayHeader : public QWidget
{
    Q_OBJECT

public:
    struct Chip
    {
        CalendarEventItem item;
        QRectF rect;
    };

    AllDayHeader(CalendarScreenState& state, QWidget* parent = nullptr);

    void setColumns(const GridColumns& columns);
    const QList<Chip>& chips() const { return m_chips; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void itemActivated(const CalendarEventItem& item);
    void dayActivated(QDate day);
    void menuRequested(const CalendarEventItem& item, const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void relayout();

    CalendarScreenState& m_state;
    GridColumns m_columns;
    QList<Chip> m_chips;
    int m_rows = 0;
};

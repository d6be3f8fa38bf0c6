#pragma once

#include "CalendarPainter.h"
#include "PaintedParts.h"

#include "CalendarPopover.h"

#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Calendar/State/MonthWalk.h"

#include <QDate>
#include <QWidget>

class CalendarScreenState;

// One month as whole weeks of day cells, each with its day number and one
// chip per item starting that day, up to `monthChipsPerDay`, and a count of the
// rest ("+N more"); rows grow with their chips. A click on a cell opens the day, a click on a chip a popover
// naming the item, whose row opens the item. From the keyboard the view is one stop of the Tab chain: it
// enters on the selected day, the arrows walk the days and their chips, and Return opens the day or the
// chip's popover as a click does.
class MonthView : public QWidget, public PaintedParts, public PaintedMarks
{
    Q_OBJECT

public:
    struct Cell
    {
        QDate day;
        QRectF rect;
        bool inMonth = false;
        // The day's items past its chips, and where their count is written.
        int more = 0;
        QRectF moreRect;
    };
    struct Chip
    {
        CalendarEventItem item;
        QDate day;
        QRectF rect;
        CalendarPainter::Face face {};
    };

    explicit MonthView(CalendarScreenState& state, QWidget* parent = nullptr);

    const QList<Cell>& cells() const { return m_cells; }
    const QList<Chip>& chips() const { return m_chips; }
    // The font the chips' titles were last painted in.
    const QFont& chipTitleFont() const { return m_faces.texts().title; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // A chip's popover closes on its own after this long.
    static constexpr int PopoverCloseMs = CalendarPopover::CloseMs;
    // The open chip popover, if any; a closed one lingers until deleted.
    ItemPopover* popover() const { return m_popover.shown(); }
    std::optional<QUuid> popoverItemId() const { return m_popover.itemId(); }

    // The chips, then the day cells.
    int partCount() const override { return int(m_chips.size() + m_cells.size()); }
    QRect partRect(int index) const override;
    QString partName(int index) const override;
    void activatePart(int index) override;
    int focusedPart() const override;
    // The weekday names, the day numbers and the chips' dots and words.
    QList<PaintedMark> paintedMarks() const override;

Q_SIGNALS:
    void itemActivated(const CalendarEventItem& item);
    void dayActivated(QDate day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void relayout();
    void prepareFaces();
    QRectF weekdayRect(int column) const;
    QString weekdayName(int column) const;
    static QRectF numberRect(const Cell& cell);
    static QString moreText(const Cell& cell);
    void paintNumber(QPainter& painter, const Cell& cell, QDate today, const QColor& otherMonth) const;
    void showPopover(const Chip& chip);
    // The part index of a stop of the walk; -1 for a day no longer shown.
    int partOf(const MonthWalk::Stop& stop) const;
    void focusStop(const MonthWalk::Stop& stop);

    CalendarScreenState& m_state;
    QList<Cell> m_cells;
    QList<Chip> m_chips;
    int m_height = 0;
    CalendarPainter::Faces m_faces { CalendarPainter::Look::MonthChip };
    // Closes a popover opened from none after a while, so a glance needs no second click.
    CalendarPopover m_popover { *this };
    MonthWalk m_walk;
};

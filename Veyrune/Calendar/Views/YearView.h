#pragma once

#include "PaintedParts.h"

#include "Veyrune/Theme/PaintedMarks.h"

#include "Veyrune/Calendar/State/MonthGrid.h"

#include <QDate>
#include <QWidget>

class CalendarScreenState;

// The twelve months of a year as small cards: each day's number and a dot
// for each of its first three kinds of item. A click on a card opens its month.
class YearView : public QWidget, public PaintedParts, public PaintedMarks
{
    Q_OBJECT

public:
    struct Card
    {
        QDate month;
        QRectF rect;
    };

    explicit YearView(CalendarScreenState& state, QWidget* parent = nullptr);

    const QList<Card>& cards() const { return m_cards; }
    // The dots of one day, as the year view draws them.
    QList<DayMarker> markersOf(QDate day) const { return m_markers.value(day); }
    QSize sizeHint() const override { return { 600, m_height }; }

    int partCount() const override { return int(m_cards.size()); }
    QRect partRect(int index) const override { return m_cards[index].rect.toAlignedRect(); }
    QString partName(int index) const override;
    void activatePart(int index) override { Q_EMIT monthActivated(m_cards[index].month); }
    // The months' names, the weekday letters, the day numbers and the days' dots.
    QList<PaintedMark> paintedMarks() const override;

Q_SIGNALS:
    void monthActivated(QDate month);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Where a month's card puts its name, its weekday letters and each day's cell.
    struct CardLayout
    {
        QRectF heading;
        QList<QRectF> weekdays;
        QList<std::pair<QDate, QRectF>> days;
    };

    void relayout();
    double headingHeight() const;
    double weekdayHeight() const;
    // The card's name, weekday letters and weeks (four to six) with its insets.
    double cardHeight(QDate month) const;
    CardLayout layoutOf(const Card& card) const;
    // A day's number, above the row of its dots.
    static QRectF numberOf(const QRectF& cell);
    QFont weekdayFont() const;
    QFont numberFont() const;
    QString weekdayLetter(int column) const;
    QFont headingFont(bool currentMonth) const;
    // A day's dots, under its number.
    QList<QRectF> dotsOf(QDate day, const QRectF& cell) const;
    void paintCard(QPainter& painter, const Card& card);

    CalendarScreenState& m_state;
    QList<Card> m_cards;
    QHash<QDate, QList<DayMarker>> m_markers;
    int m_height = 0;
};

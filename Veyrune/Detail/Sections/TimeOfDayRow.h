#pragma once

#include <QAbstractButton>
#include <QColor>

// One choice of the time-of-day popover: its words from the leading edge,
// wrapped onto a second line where the popover is too narrow for them, and,
// while it is the chosen one, a checkmark at the trailing edge in the
// theme's colour. A plain row: only a light tint while hovered, focused or
// pressed tells it is a button.
class TimeOfDayRow : public QAbstractButton
{
public:
    TimeOfDayRow(const QString& text, QWidget* parent);

    void setMarkColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Where the words go in a row of this size: all of it but the
    // checkmark's room while it shows.
    QRect wordsArea(const QRect& row) const;
    // The words as shown: a clock time keeps its AM or PM on its line.
    QString shownText() const;

    QColor m_mark;
};

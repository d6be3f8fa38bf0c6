#pragma once

#include <QAbstractButton>
#include <QColor>

// One choice of the time-of-day popover: its words from the leading edge
// and, while it is the chosen one, a checkmark at the trailing edge in the
// theme's colour. A plain row: only a light tint while hovered, focused or
// pressed tells it is a button.
class TimeOfDayRow : public QAbstractButton
{
public:
    TimeOfDayRow(const QString& text, QWidget* parent);

    void setMarkColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor m_mark;
};

#pragma once

#include <QAbstractButton>

// A whole row that acts as one button: its labels and pictures are only
// drawn, the clicks and the keyboard go to the row. A card draws its own
// fill, a glass row the see-through fill of the glass cards beside it; a
// plain row shows a tint while hovered, focused or pressed.
class TeamRowButton : public QAbstractButton
{
public:
    enum class Look { Plain, Card, Glass };

    explicit TeamRowButton(QWidget* parent, Look look = Look::Plain);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // A child that is part of the row's face.
    void adopt(QWidget* child);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Look m_look;
};

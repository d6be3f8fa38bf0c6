#pragma once

#include <QAbstractButton>

class QPainter;

// A check box drawn to read on every scheme: a rounded square with a
// clear outline while unticked, filled in a quiet grey with a white tick
// while ticked. Its text, when set, stands to the right of the box and a
// click on either ticks it.
class TickBox : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TickBox(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The side of the box.
    static constexpr int BoxSide = 16;
    // The box alone, in `palette`'s ink, as lists draw it in their rows.
    static void paintBox(
        QPainter& painter, const QRectF& box, const QPalette& palette, bool checked, bool focused);

protected:
    void paintEvent(QPaintEvent* event) override;
};

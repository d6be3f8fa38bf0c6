#pragma once

#include <QAbstractButton>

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

protected:
    void paintEvent(QPaintEvent* event) override;
};

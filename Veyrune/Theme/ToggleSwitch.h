#pragma once

#include <QAbstractButton>

// An on/off switch: a capsule track, the highlight colour while on and a
// quiet fill while off, with a round knob that sits at the end it stands
// for. It is a checkable button, so Space, clicks and the accessibility
// tools work as with a check box; a text, when set, is its accessible name
// and is not drawn.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

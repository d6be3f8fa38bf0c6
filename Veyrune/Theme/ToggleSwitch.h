#pragma once

#include <QAbstractButton>
#include <QColor>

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
    // The track's colour while on, in place of the highlight (a quiet gray switch).
    void setTint(const QColor& tint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_tint;
};

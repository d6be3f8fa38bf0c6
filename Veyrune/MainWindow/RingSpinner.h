#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// A spinner of three rings in one colour: the outer and middle rings turn at
// their own speeds (degrees per second, negative the other way), the inner
// ring stands still. It turns only while shown, from its start position each
// time it is shown.
class RingSpinner : public QWidget
{
    Q_OBJECT

public:
    RingSpinner(
        double outerDegreesPerSecond, double middleDegreesPerSecond, QColor color, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 200, 200 }; }

    // Each ring's rotation in degrees after `seconds` of turning, outer first.
    struct Rotations
    {
        double outer;
        double middle;
        double inner;
    };
    Rotations rotationsAt(double seconds) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double m_outerSpeed;
    double m_middleSpeed;
    QColor m_color;
    QElapsedTimer m_clock;
    QTimer m_frames;
};

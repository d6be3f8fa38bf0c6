#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// A spinner of three rings turning at their own speeds (degrees per second),
// in one colour; it turns only while shown.
class RingSpinner : public QWidget
{
    Q_OBJECT

public:
    RingSpinner(
        double outerDegreesPerSecond, double middleDegreesPerSecond, QColor color, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { 200, 200 }; }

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

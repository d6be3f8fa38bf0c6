#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// The program's loading indicator: three rings drawn on one centre in the
// text colour. The outer ring turns clockwise, the middle one the other way,
// the inner one stays still; they start from rest each time the spinner is
// shown and turn only while it is visible. Its size is whoever shows it.
class VeyruneSpinner : public QWidget
{
    Q_OBJECT

public:
    // Degrees per second; negative turns counter-clockwise. The main window
    // shows one with 36 (a turn in 10 s) and -24 (a turn in 15 s).
    explicit VeyruneSpinner(
        double outerDegreesPerSecond = 36, double middleDegreesPerSecond = -24, QWidget* parent = nullptr);

    // A ring's rotation `elapsedMs` after the spinner was shown, in [0, 360).
    static double rotationAt(double degreesPerSecond, qint64 elapsedMs);
    double outerRotation() const { return rotationAt(m_outerSpeed, elapsed()); }
    double middleRotation() const { return rotationAt(m_middleSpeed, elapsed()); }

    QSize sizeHint() const override { return { 64, 64 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qint64 elapsed() const { return m_shown.isValid() ? m_shown.elapsed() : 0; }

    double m_outerSpeed;
    double m_middleSpeed;
    QElapsedTimer m_shown;
    QTimer m_frames;
};

#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

// The small circular "working on it" indicator a busy button shows beside
// its words: an arc turning without end in one colour. It is a progress bar
// without range to assistive technology, named by what is going on. Given no
// colour, it turns in the secondary text colour of the palette it sits in, and
// follows a change of scheme.
class BusyRing : public QProgressBar
{
    Q_OBJECT

public:
    // The sides of the platform's spinning indicator by control size.
    static constexpr int SmallSide = 16;
    static constexpr int RegularSide = 32;
    static constexpr int LargeSide = 48;

    BusyRing(const QString& spokenName, QColor color, int side, QWidget* parent = nullptr);

    QSize sizeHint() const override { return { m_side, m_side }; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The colour it turns in now.
    QColor color() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor m_color;
    int m_side;
    QElapsedTimer m_clock;
    QTimer m_frames;
};

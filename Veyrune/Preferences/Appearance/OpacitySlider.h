#pragma once

#include <QWidget>

class QLabel;
class QSlider;

// An opacity from 0.1 to 1.0 in steps (0.1 or 0.05), between two end words,
// with its percentage beneath; it reports every value it passes through.
// `name` is the slider's object name, `spoken` what the accessibility bus calls it.
class OpacitySlider : public QWidget
{
    Q_OBJECT

public:
    OpacitySlider(const QString& name, const QString& spoken, const QString& low, const QString& high,
        double step, QWidget* parent = nullptr);

    double value() const;
    void setValue(double opacity);
    // Off where the row above the slider says the percentage already.
    void setPercentShown(bool shown);
    // An opacity as the colour rows say it: the percentage truncated toward
    // zero, past the binary fraction's shortfall (0.29 is 29%).
    static QString truncatedPercent(double opacity);

Q_SIGNALS:
    void valueChanged(double opacity);

private:
    void showPercent();

    double m_step;
    QSlider* m_slider;
    QLabel* m_percent;
};

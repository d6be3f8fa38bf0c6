#pragma once

#include <QColor>
#include <QDialog>

class OpacitySlider;
class Prompter;
class QLabel;
class QPushButton;

// The small window a panel's colour row opens under its swatches: "Add
// Background Color" (a colour from the desktop's colour chooser and an
// opacity of its own) or one swatch's "Adjust Opacity". It is a dialog
// rather than a popup so the colour chooser can open over it without
// closing it.
class ColorOpacityPopover : public QDialog
{
    Q_OBJECT

public:
    // "Add Background Color", starting from `color` and `opacity`.
    ColorOpacityPopover(Prompter& prompter, const QColor& color, double opacity, QWidget* anchor);
    // "Adjust Opacity" of the swatch named `name`.
    ColorOpacityPopover(const QString& name, const QColor& color, double opacity, QWidget* anchor);

    QColor color() const { return m_color; }
    double opacity() const;

Q_SIGNALS:
    // The colour the user picked in the chooser (adding).
    void colorPicked(const QColor& color);
    // Every opacity the slider passes through.
    void opacityChanged(double opacity);
    // "Add" was pressed with the colour and opacity shown.
    void addRequested(const QColor& color, double opacity);

private:
    ColorOpacityPopover(const QString& title, const QColor& color, QWidget* anchor);
    void showColor();
    void pickColor();

    Prompter* m_prompter = nullptr;
    QColor m_color;
    QLabel* m_disc;
    OpacitySlider* m_opacity = nullptr;
};

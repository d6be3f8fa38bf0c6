#pragma once

#include "ChipPaint.h"

#include <QAbstractButton>

#include <optional>

// A word or a day the user switches on and off among others (a weekday of a
// repeat, a month, a time of day): a flat patch with an edge that stands out
// from the page, tinted in its hue when chosen. Every colour is taken from the
// palette in force when it paints, so a switch of scheme re-shades it at once.
// The focus ring shows only when the keyboard brought the focus, so a click
// leaves no second mark that reads as a choice.
class ToggleChip : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Shape {
        pill, // rounded ends, as wide as its text or its cell
        circle, // a round patch centred in its square, for a letter or two
        tile, // a rectangle filling its grid cell, its corners rounded by cornerRadius
    };
    // How a chosen chip stands out: tinted in its hue; inked, the page's
    // words colour behind the page's ground colour (white with black words
    // on a dark page, the other way round on a light one); or filled whole
    // in its hue with white words, a grey hue keeping the page's words (a
    // status capsule).
    enum class Chosen { tinted, inked, filled };
    // The colour of the words and symbol while not chosen: the page's words,
    // or its quieter secondary words (a row of symbols that only the chosen
    // one should make stand out).
    enum class RestInk { words, secondary };

    explicit ToggleChip(const QString& text, Shape shape = Shape::pill, QWidget* parent = nullptr);

    Shape shape() const { return m_shape; }
    // A symbol before the text (or alone), drawn in the text's colour so it reads as the text does.
    void setSymbol(const QString& name, int size = 16);
    // The tint of the chosen state; the palette's highlight unless set.
    void setHue(const QColor& hue);
    QColor hue() const;
    void setChosenLook(Chosen look);
    void setRestInk(RestInk ink);
    void setCornerRadius(int radius);
    // The room between the edge and the words, across and down.
    void setInsets(int across, int down);
    // The share of the words' colour washed over the page while not chosen,
    // where a screen asks for its own.
    void setRestWash(double wash);

    // What the chip paints in its present state on the current palette.
    QColor fill() const;
    QColor textColor() const;
    QColor edgeColor() const;
    bool showsFocusRing() const { return m_keyboardFocus.on() && hasFocus(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF outline() const;
    int contentWidth() const;
    QColor ground() const;

    Shape m_shape;
    QColor m_hue;
    Chosen m_chosen = Chosen::tinted;
    RestInk m_restInk = RestInk::words;
    int m_cornerRadius = 6;
    int m_padX = 12;
    int m_padY = 6;
    std::optional<double> m_restWash;
    QString m_symbol;
    int m_symbolSize = 16;
    KeyboardFocus m_keyboardFocus;
};

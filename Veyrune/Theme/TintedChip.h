#pragma once

#include <QLabel>

class QPainter;

// The room around a tinted chip's word and its patch's corners (round ends
// unless a radius is given): each screen's badge keeps its own.
struct TintedChipFrame
{
    int padX = 9;
    int padY = 3;
    qreal radius = -1;
    // How much of the colour lies behind the word.
    double tint = 0.15;
    // A half-point outline of the colour at this opacity round the patch; none at 0.
    double edge = 0;
};

// A word on a rounded patch of its colour (a holiday's type, a request's
// status): the colour at 15 % behind, the text in the same hue shaded to
// read against it in light and dark.
class TintedChip : public QLabel
{
    Q_OBJECT

public:
    using Frame = TintedChipFrame;

    TintedChip(const QString& text, const QColor& hue, QWidget* parent = nullptr);

    void setFrame(const Frame& frame);

    void setHue(const QColor& hue);
    QColor hue() const { return m_hue; }
    // A symbol before the word, in the word's colour (a detected field's kind).
    void setSymbol(const QString& symbol);
    QString symbol() const { return m_symbol; }
    // The whole hue behind white words instead of its tint: a count that asks
    // to be seen (items waiting for a time).
    void setSolid(bool solid);
    // The patch and the text as painted on the current palette (or, solid, in any).
    QColor fill() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The same badge in a painted row: its font on the row's, its size, and
    // the badge itself over `rect` on `palette`.
    static QFont fontOn(const QFont& base);
    static QSize sizeOf(const QFontMetrics& metrics, const QString& text, const Frame& frame = {});
    static void paint(QPainter& painter, const QRect& rect, const QString& text, const QColor& hue,
        const QPalette& palette, const QFont& font, const Frame& frame = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_hue;
    QString m_symbol;
    bool m_solid = false;
    Frame m_frame;
};

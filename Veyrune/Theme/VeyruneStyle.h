#pragma once

#include <QProxyStyle>

// The program's one look for the stock controls, over Fusion: rounded flat
// buttons with an edge that stands out from the page (the default button
// ringed in the accent), thin scroll bars without arrows whose handle is a
// rounded bar, progress tracks, check box edges and the frames of text fields,
// spin boxes and editable combo boxes shaded from the palette in force at 3:1
// (so a switch between light and dark re-shades them at once), and one focus
// ring for all of them.
// Every screen gets it by being in the application.
class VeyruneStyle : public QProxyStyle
{
    Q_OBJECT

public:
    VeyruneStyle();

    // Installs the style on the application (it takes ownership).
    static void install();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
        const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;
    QRect subElementRect(
        SubElement element, const QStyleOption* option, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;

    // The edge of a control on `ground`: the text colour faint, deepened to 3:1.
    static QColor edge(const QPalette& palette, QPalette::ColorRole ground);
    // The edge of fields and buttons, which sit on the page and on cards: 3:1 against the window and the
    // field colour alike.
    static QColor fieldEdge(const QPalette& palette);
    // The keyboard focus ring: the desktop's highlight, shaded until it stands out at 3:1 from the
    // page and the cards (a pale desktop accent is deepened on light pages).
    static QColor focusRing(const QPalette& palette);
    // The edge of a field drawn by hand (the capsule a frameless field sits on) inside `shape`: the
    // fields' edge, or the 2 px focus ring when `ringed`.
    static void paintFieldEdge(
        QPainter& painter, const QRectF& shape, qreal radius, const QPalette& palette, bool ringed);
};

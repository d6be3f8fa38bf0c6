#include "TextStyle.h"

#include "Veyrune/Theme/State/ReadableColor.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <QTextLayout>
#include <QWidget>

namespace {

constexpr auto ColorProperty = "veyruneTextColor";

bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QPalette surroundingPalette(const QWidget& widget)
{
    return widget.parentWidget() ? widget.parentWidget()->palette() : QApplication::palette();
}

void applyColor(QWidget& widget)
{
    const auto color = TextStyle::Color(widget.property(ColorProperty).toInt());
    const QColor ink = TextStyle::color(color, surroundingPalette(widget));
    QPalette palette = widget.palette();
    bool changed = false;
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText }) {
        changed = changed || palette.color(role) != ink;
        palette.setColor(role, ink);
    }
    // Setting the same ink again would announce a palette change of its own, and so on for ever.
    if (changed)
        widget.setPalette(palette);
}

// Works the colour out again when the desktop's palette (light or dark)
// changes, the widget moves to another parent, or what is round it takes
// another palette. The program's palette reaches widgets one by one, in no
// order: a widget told before its parent still sees the parent's old ground,
// and only the parent's palette reaching it afterwards brings the new one.
class Recolor : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ApplicationPaletteChange:
        case QEvent::ParentChange:
        case QEvent::PaletteChange:
            applyColor(*static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

namespace TextStyle {

QFont scaled(const QFont& base, qreal scale)
{
    QFont sized = base;
    if (base.pointSizeF() > 0)
        sized.setPointSizeF(base.pointSizeF() * scale);
    else
        sized.setPixelSize(qMax(1, qRound(base.pixelSize() * scale)));
    return sized;
}

QFont font(Size size, const QFont& base)
{
    struct Shape
    {
        qreal scale;
        QFont::Weight weight;
    };
    static constexpr Shape shapes[] = {
        { 0.75, QFont::Normal }, // Caption2
        { 0.85, QFont::Normal }, // Caption
        { 0.9, QFont::Normal }, // Footnote
        { 0.94, QFont::Normal }, // Subheadline
        { 0.97, QFont::Normal }, // Callout
        { 1.0, QFont::Normal }, // Body
        { 1.0, QFont::DemiBold }, // Headline
        { 1.2, QFont::Normal }, // Title3
        { 1.4, QFont::Normal }, // Title2
        { 1.7, QFont::Normal }, // Title
    };
    const Shape shape = shapes[int(size)];
    QFont sized = scaled(base, shape.scale);
    sized.setWeight(shape.weight);
    return sized;
}

QFont font(Size size)
{
    return font(size, QApplication::font());
}

QFont font(Size size, QFont::Weight weight, const QFont& base)
{
    QFont sized = font(size, base);
    sized.setWeight(weight);
    return sized;
}

QFont font(Size size, QFont::Weight weight)
{
    return font(size, weight, QApplication::font());
}

QFont slanted(Size size, const QFont& base)
{
    QFont sized = font(size, base);
    sized.setItalic(true);
    return sized;
}

QFont smallest(const QFont& base)
{
    return scaled(base, 9.0 / 13.0);
}

QFont badgeCount(const QFont& base)
{
    QFont sized = scaled(font(Size::Body, base), 8.0 / 13.0);
    sized.setWeight(QFont::DemiBold);
    return sized;
}

QFont display(const QFont& family)
{
    const QFont body = QApplication::font();
    QFont sized = family;
    if (body.pointSizeF() > 0)
        sized.setPointSizeF(body.pointSizeF() * 2.4);
    else
        sized.setPixelSize(qRound(body.pixelSize() * 2.4));
    sized.setWeight(QFont::Bold);
    return sized;
}

void setSize(QWidget& widget, Size size, QFont::Weight weight)
{
    QFont sized = font(size, QApplication::font(&widget));
    if (weight != QFont::Normal)
        sized.setWeight(weight);
    widget.setFont(sized);
}

void setColor(QWidget& widget, Color color)
{
    const bool watched = widget.property(ColorProperty).isValid();
    widget.setProperty(ColorProperty, int(color));
    if (!watched)
        widget.installEventFilter(new Recolor(&widget));
    applyColor(widget);
}

void keepDigitsOfOneWidth(QWidget& widget)
{
    const QFontMetrics metrics(widget.font());
    const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) != zero) {
            QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            fixed.setPointSizeF(widget.font().pointSizeF());
            fixed.setWeight(widget.font().weight());
            widget.setFont(fixed);
            return;
        }
    }
}

QColor color(Color color, const QPalette& around)
{
    const bool dark = isDark(around);
    switch (color) {
    case Color::Secondary: {
        QColor ink = around.color(QPalette::WindowText);
        ink.setAlphaF(0.62f);
        return ink;
    }
    case Color::Error:
        return dark ? QColor(0xff, 0x7b, 0x72) : QColor(0xc0, 0x1c, 0x28);
    case Color::Notice:
        // Deep enough to read at 4.5:1 on the light window and on the cards a shade below it.
        return dark ? QColor(0x7e, 0xd3, 0x8f) : QColor(0x17, 0x6f, 0x30);
    case Color::Link:
        // A page of its own (a card, a picture's tint) may be darker or
        // lighter than the window the link colour was shaded for.
        return QColor::fromRgb(
            ReadableColor::against(around.color(QPalette::Link), around.color(QPalette::Window)).rgb());
    }
    return around.color(QPalette::WindowText);
}

QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines)
{
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < maxLines;
         line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            lines.append(metrics.elidedText(rest.simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace TextStyle

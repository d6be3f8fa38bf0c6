#include "ButtonLook.h"

#include "Veyrune/Theme/State/ReadableColor.h"

#include <QAbstractButton>
#include <QVariant>

namespace {

constexpr const char* LookProperty = "veyruneButtonLook";
constexpr const char* HueProperty = "veyruneButtonHue";
constexpr const char* ShapeProperty = "veyruneButtonShape";
constexpr const char* WordsProperty = "veyruneButtonWords";
constexpr const char* SurfaceProperty = "veyruneButtonSurface";
constexpr const char* NoArrowProperty = "veyruneNoMenuArrow";
constexpr const char* WashProperty = "veyruneButtonWash";
constexpr const char* RadiusProperty = "veyruneButtonRadius";
constexpr const char* PaddingProperty = "veyruneButtonPadding";
constexpr const char* SymbolGapProperty = "veyruneButtonSymbolGap";
constexpr const char* GroundProperty = "veyruneButtonGround";
constexpr const char* AtWorkProperty = "veyruneButtonAtWork";

void apply(QAbstractButton& button)
{
    // The style reads the look when it paints; a repaint shows a change made after the first show.
    button.update();
}

} // namespace

namespace ButtonLook {

void setFilled(QAbstractButton& button, const QColor& hue, Shape shape, const QColor& words)
{
    button.setProperty(WordsProperty, words);
    button.setProperty(LookProperty, int(Look::filled));
    button.setProperty(HueProperty, hue);
    button.setProperty(ShapeProperty, int(shape));
    button.setCursor(Qt::PointingHandCursor);
    apply(button);
}

Tint tintOf(const QColor& hue, const QColor& ground)
{
    const ReadableColor::Tinted wash = ReadableColor::tinted(hue, ground);
    return { wash.fill, wash.text, ReadableColor::markOn(hue, ground) };
}

void setTinted(QAbstractButton& button, const QColor& hue, const QColor& ground)
{
    button.setProperty(LookProperty, int(Look::tinted));
    button.setProperty(HueProperty, hue);
    button.setProperty(GroundProperty, ground);
    button.setCursor(Qt::PointingHandCursor);
    apply(button);
}

Tint tintOf(const QWidget& widget)
{
    const QColor ground = widget.property(GroundProperty).value<QColor>();
    return tintOf(hueOf(&widget), ground.isValid() ? ground : widget.palette().color(QPalette::Window));
}

void setCard(QAbstractButton& button, Shape shape, Surface surface)
{
    button.setProperty(LookProperty, int(Look::card));
    button.setProperty(HueProperty, QVariant());
    button.setProperty(ShapeProperty, int(shape));
    button.setProperty(SurfaceProperty, int(surface));
    button.setCursor(Qt::PointingHandCursor);
    apply(button);
}

void setCardEdge(QAbstractButton& button, const QColor& hue)
{
    button.setProperty(HueProperty, hue);
    apply(button);
}

void setCardWash(QAbstractButton& button, double opacity)
{
    button.setProperty(WashProperty, opacity);
    apply(button);
}

void setCardRadius(QAbstractButton& button, qreal radius)
{
    button.setProperty(RadiusProperty, radius);
    apply(button);
}

void setPadding(QAbstractButton& button, const QMargins& padding)
{
    button.setProperty(PaddingProperty, QVariant::fromValue(padding));
    button.updateGeometry();
}

std::optional<QMargins> paddingOf(const QWidget* widget)
{
    const QVariant padding = widget ? widget->property(PaddingProperty) : QVariant();
    if (!padding.isValid())
        return std::nullopt;
    return padding.value<QMargins>();
}

void setSymbolGap(QAbstractButton& button, int gap)
{
    button.setProperty(SymbolGapProperty, gap);
    button.updateGeometry();
    button.update();
}

std::optional<int> symbolGapOf(const QWidget* widget)
{
    const QVariant gap = widget ? widget->property(SymbolGapProperty) : QVariant();
    if (!gap.isValid())
        return std::nullopt;
    return gap.toInt();
}

void setAtWork(QAbstractButton& button, bool atWork)
{
    button.setProperty(AtWorkProperty, atWork);
    apply(button);
}

bool isAtWork(const QWidget* widget)
{
    return widget && widget->property(AtWorkProperty).toBool();
}

void setLink(QAbstractButton& button)
{
    button.setProperty(LookProperty, int(Look::link));
    button.setCursor(Qt::PointingHandCursor);
    apply(button);
}

void hideMenuArrow(QAbstractButton& button)
{
    button.setProperty(NoArrowProperty, true);
    apply(button);
}

bool hidesMenuArrow(const QWidget* widget)
{
    return widget && widget->property(NoArrowProperty).toBool();
}

Look lookOf(const QWidget* widget)
{
    if (!widget)
        return Look::standard;
    const QVariant look = widget->property(LookProperty);
    return look.isValid() ? Look(look.toInt()) : Look::standard;
}

QColor hueOf(const QWidget* widget)
{
    return widget ? widget->property(HueProperty).value<QColor>() : QColor();
}

QColor wordsOf(const QWidget* widget)
{
    const QColor words = widget ? widget->property(WordsProperty).value<QColor>() : QColor();
    return words.isValid() ? words : QColor(Qt::white);
}

Shape shapeOf(const QWidget* widget)
{
    const QVariant shape = widget ? widget->property(ShapeProperty) : QVariant();
    return shape.isValid() ? Shape(shape.toInt()) : Shape::rounded;
}

Surface surfaceOf(const QWidget* widget)
{
    const QVariant surface = widget ? widget->property(SurfaceProperty) : QVariant();
    return surface.isValid() ? Surface(surface.toInt()) : Surface::solid;
}

double washOf(const QWidget* widget)
{
    return widget ? widget->property(WashProperty).toDouble() : 0.0;
}

std::optional<qreal> cardRadiusOf(const QWidget* widget)
{
    const QVariant radius = widget ? widget->property(RadiusProperty) : QVariant();
    return radius.isValid() ? std::optional(radius.toReal()) : std::nullopt;
}

} // namespace ButtonLook

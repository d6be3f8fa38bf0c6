#include "ReadableColor.h"

#include <algorithm>
#include <cmath>

namespace {

double channel(double value)
{
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color)
{
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF())
        + 0.0722 * channel(color.blueF());
}

// A little over 3:1: a symbol's slanted and curved strokes are smoothed
// into lighter shades at their edges, and those must still stand out.
constexpr double MarkRatio = 3.4;

} // namespace

namespace ReadableColor {

double contrast(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor against(const QColor& hue, const QColor& background, double ratio)
{
    const bool darkBackground = luminance(background) < 0.18;
    QColor shade = hue.toHsl();
    for (int step = 0; step < 40 && contrast(shade, background) < ratio; ++step) {
        const float lightness = shade.lightnessF();
        shade.setHslF(shade.hslHueF(), shade.hslSaturationF(),
            darkBackground ? std::min(1.0f, lightness + 0.025f) : std::max(0.0f, lightness - 0.025f));
    }
    return shade.toRgb();
}

QColor blend(const QColor& base, const QColor& tint, double opacity)
{
    const auto mix = [opacity](double under, double over) { return under + (over - under) * opacity; };
    return QColor::fromRgbF(float(mix(base.redF(), tint.redF())), float(mix(base.greenF(), tint.greenF())),
        float(mix(base.blueF(), tint.blueF())));
}

QColor between(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](double a, double b) { return float(a + (b - a) * share); };
    const QColor start = from.alpha() == 0 ? QColor::fromRgbF(to.redF(), to.greenF(), to.blueF(), 0) : from;
    return QColor::fromRgbF(mix(start.redF(), to.redF()), mix(start.greenF(), to.greenF()),
        mix(start.blueF(), to.blueF()), mix(start.alphaF(), to.alphaF()));
}

Tinted tinted(const QColor& hue, const QColor& base, double opacity)
{
    const QColor fill = blend(base, hue, opacity);
    return { fill, against(hue, fill) };
}

namespace {

QColor onPageAndFields(const QColor& hue, const QPalette& palette, double ratio)
{
    // A translucent ink (the placeholder colour) is shaded as it shows on the page.
    const QColor window = palette.color(QPalette::Window);
    const QColor shown = hue.alpha() == 255 ? hue : blend(window, QColor(hue.rgb()), hue.alphaF());
    // The two grounds lie on one side of the middle grey in both schemes, so
    // the second shading only goes further the way the first went.
    const QColor onWindow = against(shown, window, ratio);
    return against(onWindow, palette.color(QPalette::Base), ratio);
}

} // namespace

QColor mark(const QColor& hue, const QPalette& palette)
{
    return onPageAndFields(hue, palette, MarkRatio);
}

QColor markOn(const QColor& hue, const QColor& ground)
{
    return against(hue, ground, MarkRatio);
}

QColor text(const QColor& hue, const QPalette& palette)
{
    return onPageAndFields(hue, palette, 4.5);
}

QColor hintOn(const QPalette& page, std::initializer_list<QColor> fills)
{
    const QColor window = page.color(QPalette::Window);
    QColor hint = page.color(QPalette::PlaceholderText);
    for (const QColor& fill : fills) {
        const QColor ground = blend(window, QColor(fill.rgb()), fill.alphaF());
        hint = against(blend(ground, QColor(hint.rgb()), hint.alphaF()), ground);
    }
    return QColor::fromRgb(hint.rgb());
}

QColor track(const QColor& ground, const QColor& ink)
{
    return against(blend(ground, ink, 0.2), ground, 3.0);
}

} // namespace ReadableColor

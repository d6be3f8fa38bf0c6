#include "SchemePalette.h"

#include "ReadableColor.h"

#include "Veyrune/Platform/Desktop/ColorSchemeMonitor.h"

namespace {

struct Neutrals
{
    QColor window, base, alternateBase, button, text, placeholder, mid, dark, light, shadow, link;
};

const Neutrals DarkNeutrals { QColor::fromRgb(0x202326), QColor::fromRgb(0x141618), QColor::fromRgb(0x1d1f22),
    QColor::fromRgb(0x292c30), QColor::fromRgb(0xfcfcfc), QColor::fromRgb(0x8a8e93),
    QColor::fromRgb(0x3b4045), QColor::fromRgb(0x101214), QColor::fromRgb(0x40464c),
    QColor::fromRgb(0x000000), QColor::fromRgb(0x1d99f3) };
const Neutrals LightNeutrals { QColor::fromRgb(0xeff0f1), QColor::fromRgb(0xffffff),
    QColor::fromRgb(0xf7f7f7), QColor::fromRgb(0xfcfcfc), QColor::fromRgb(0x232629),
    QColor::fromRgb(0x7f8c8d), QColor::fromRgb(0xbabdc0), QColor::fromRgb(0x8e9296),
    QColor::fromRgb(0xffffff), QColor::fromRgb(0x474747), QColor::fromRgb(0x2980b9) };

QPalette built(const Neutrals& n, const QColor& accent)
{
    QPalette palette;
    palette.setColor(QPalette::Window, n.window);
    palette.setColor(QPalette::WindowText, n.text);
    palette.setColor(QPalette::Base, n.base);
    palette.setColor(QPalette::AlternateBase, n.alternateBase);
    palette.setColor(QPalette::ToolTipBase, n.button);
    palette.setColor(QPalette::ToolTipText, n.text);
    palette.setColor(QPalette::PlaceholderText, n.placeholder);
    palette.setColor(QPalette::Text, n.text);
    palette.setColor(QPalette::Button, n.button);
    palette.setColor(QPalette::ButtonText, n.text);
    palette.setColor(QPalette::BrightText, QColor::fromRgb(0xda4453));
    palette.setColor(QPalette::Light, n.light);
    palette.setColor(QPalette::Midlight, n.button.lighter(110));
    palette.setColor(QPalette::Mid, n.mid);
    palette.setColor(QPalette::Dark, n.dark);
    palette.setColor(QPalette::Shadow, n.shadow);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, QColor::fromRgb(0xfcfcfc));
    palette.setColor(QPalette::Link, n.link);
    palette.setColor(QPalette::LinkVisited, n.link.darker(130));
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText }) {
        palette.setColor(QPalette::Disabled, role, n.placeholder);
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, n.mid);
    return palette;
}

// Secondary texts (captions, due dates, placeholders) are drawn in the
// placeholder colour, which many styles leave too faint to read: it is
// shaded in its own hue until it reads on the window and on fields.
QPalette withReadablePlaceholder(QPalette palette)
{
    QColor placeholder = palette.color(QPalette::PlaceholderText);
    for (const QPalette::ColorRole ground : { QPalette::Window, QPalette::Base }) {
        const QColor under = palette.color(ground);
        placeholder
            = ReadableColor::against(ReadableColor::blend(under, placeholder, placeholder.alphaF()), under);
    }
    // Whole 8-bit channels, as it will be painted.
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgb(placeholder.rgb()));
    return palette;
}

// Where no desktop theme gives a palette, Qt's own fallback has pure blue
// links, harsh beside the accent on a light window and unreadable on a dark
// one: they take the accent's hue, shaded to read on the window and on fields.
QPalette withThemedLinks(QPalette palette)
{
    if (palette.color(QPalette::Link) != QColor(Qt::blue))
        return palette;
    QColor link = palette.color(QPalette::Highlight);
    for (const QPalette::ColorRole ground : { QPalette::Window, QPalette::Base })
        link = ReadableColor::against(link, palette.color(ground));
    palette.setColor(QPalette::Link, QColor::fromRgb(link.rgb()));
    palette.setColor(QPalette::LinkVisited, QColor::fromRgb(link.rgb()));
    return palette;
}

} // namespace

QPalette schemePalette(ColorScheme scheme, const QPalette& desktopPalette)
{
    if (ColorSchemeMonitor::fromPalette(desktopPalette) == scheme)
        return withThemedLinks(withReadablePlaceholder(desktopPalette));
    const QColor accent = desktopPalette.color(QPalette::Highlight);
    return withReadablePlaceholder(built(scheme == ColorScheme::Dark ? DarkNeutrals : LightNeutrals, accent));
}

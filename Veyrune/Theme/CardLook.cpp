#include "CardLook.h"

#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/TextStyle.h"

CardLook CardLook::of(const ThemeManager& theme, bool liquidGlass, const QPalette& palette, const QFont& font)
{
    CardLook look;
    look.accent = VeyruneThemes::accentColor(theme.theme(), palette);
    look.surface = VeyruneThemes::surfaceColor(theme.theme(), palette);
    look.palette = palette;
    look.font = font;
    look.glass = liquidGlass;
    look.glow = theme.inFocusEnabled();
    return look;
}

QColor CardLook::secondaryText() const
{
    QColor color = text();
    color.setAlphaF(0.62);
    return color;
}

QColor CardLook::cardFill() const
{
    QColor fill = surface;
    if (glass)
        fill.setAlphaF(0.55);
    return fill;
}

QColor CardLook::cardEdge() const
{
    QColor edge = text();
    edge.setAlphaF(glass ? 0.12 : 0.0);
    return edge;
}

QFont CardLook::styled(TextStyle::Size size) const
{
    return TextStyle::font(size, font);
}

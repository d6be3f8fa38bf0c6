#include "CardLook.h"

#include "Veyrune/Theme/State/ThemeManager.h"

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

QFont CardLook::scaled(qreal factor, QFont::Weight weight) const
{
    QFont scaledFont = font;
    if (font.pointSizeF() > 0)
        scaledFont.setPointSizeF(font.pointSizeF() * factor);
    else
        scaledFont.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    scaledFont.setWeight(weight);
    return scaledFont;
}

#pragma once

#include "Veyrune/Platform/Foundation/TextStyleSize.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class ThemeManager;

// The colours and fonts the sidebar's rows are drawn with, taken from the
// theme and the settings when they change: the accent of the leading symbol
// and the selection outline, the card's fill, and whether the cards are glass
// (a translucent fill with a hairline edge) and the level dots glow.
struct CardLook
{
    QColor accent;
    QColor surface;
    QPalette palette;
    QFont font;
    bool glass = true;
    bool glow = true;

    static CardLook of(
        const ThemeManager& theme, bool liquidGlass, const QPalette& palette, const QFont& font);

    QColor text() const { return palette.color(QPalette::Text); }
    QColor secondaryText() const;
    // The card's fill: translucent with glass, else solid.
    QColor cardFill() const;
    // The hairline edge of a glass card.
    QColor cardEdge() const;

    // The row's font at one of the program's text sizes.
    QFont styled(TextStyle::Size size) const;
};

#pragma once

#include "PainterTexts.h"

#include <QColor>

namespace CalendarPainter {

// What one block or chip shows, worked out when it is laid out so that a
// paint only draws: its colours against the palette and its texts elided to
// its width and laid out.
struct Face
{
    QColor color; // the bar, the dot, the outline (a period's outline)
    QColor fill; // the card, the item's colour washed over the base (a period's band)
    QColor ink; // the title on the fill
    QColor detailInk; // the time on the fill
    QStaticText title = noText();
    QStaticText titleMore = noText(); // a day block's title goes on to a second line
    QStaticText detail = noText(); // the time, where one shows
    // A block's outline: none, solid in its colour, or dashed.
    enum class Edge { none, solid, dashed };
    Edge edge = Edge::none;
    bool autoScheduled = false;
    bool step = false;
};

// Where a chip's mark stands from the chip's leading edge, its side, and the
// room between it and the title; each view draws its chips at its own size.
struct ChipMark
{
    double leading;
    double side;
    double gap;

    // Where the title starts, from the chip's leading edge.
    double titleInset() const { return leading + side + gap; }
};
inline constexpr ChipMark allDayChipMark { 3, 5, 3 };
inline constexpr ChipMark monthChipMark { 4, 4, 2 };

} // namespace CalendarPainter

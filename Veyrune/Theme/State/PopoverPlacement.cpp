#include "PopoverPlacement.h"

#include <algorithm>

namespace {

// `x` moved as little as needed into [low, high]; a range too narrow keeps `low`.
int within(int x, int low, int high)
{
    return std::max(low, std::min(x, high));
}

} // namespace

int PopoverPlacement::arrowAt(int width, int target)
{
    if (width < 2 * ArrowInset)
        return width / 2;
    return std::clamp(target, ArrowInset, width - ArrowInset);
}

PopoverPlacement PopoverPlacement::place(
    const QSize& size, const QRect& anchor, const QRect& screen, Alignment alignment)
{
    const int centre = anchor.left() + anchor.width() / 2;
    int x = alignment == Alignment::Leading ? anchor.left() : centre - size.width() / 2;
    if (size.width() >= 2 * ArrowInset)
        x = within(x, centre - (size.width() - ArrowInset), centre - ArrowInset);
    const int below = anchor.bottom() + 1 + Gap;
    const int above = anchor.top() - Gap - size.height();
    bool opensAbove = false;
    int y = below;
    if (!screen.isEmpty()) {
        x = within(x, screen.left(), screen.right() + 1 - size.width());
        const bool fitsBelow = below + size.height() <= screen.bottom() + 1;
        const bool fitsAbove = above >= screen.top();
        const bool moreRoomAbove = anchor.top() - screen.top() > screen.bottom() - anchor.bottom();
        opensAbove = !fitsBelow && (fitsAbove || moreRoomAbove);
        y = opensAbove ? std::max(screen.top(), above) : below;
    }
    return { QPoint(x, y), opensAbove ? Edge::Bottom : Edge::Top, arrowAt(size.width(), centre - x) };
}

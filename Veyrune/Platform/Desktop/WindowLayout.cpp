#include "WindowLayout.h"

#include "WindowPosition.h"

#include <algorithm>
#include <cmath>

std::optional<QRectF> WindowLayout::area() const
{
    if (!position)
        return std::nullopt;
    if (*position == u"custom") {
        if (!customX || !customY || !customWidth || !customHeight)
            return std::nullopt;
        // Custom fractions are stored as other devices write them: measured
        // from the display's bottom-left corner, y growing upward.
        return QRectF(*customX, 1.0 - *customY - *customHeight, *customWidth, *customHeight);
    }
    const std::optional<WindowPosition> known = WindowPosition::find(*position);
    if (!known || known->area.isEmpty())
        return std::nullopt;
    return known->area;
}

std::optional<QRect> WindowLayout::frameOn(const ScreenFrames& screens) const
{
    const std::optional<QRectF> fractions = area();
    if (!fractions)
        return std::nullopt;
    const std::optional<QRect> region = screens.region(display);
    if (!region)
        return std::nullopt;
    // Stored custom fractions are not checked when they arrive: the frame is
    // clipped to the display, and no window is smaller than a pixel.
    const auto span
        = [](double origin, double from, double to, int length) -> std::optional<std::pair<int, int>> {
        const double low = origin + from * length;
        const double high = origin + to * length;
        if (!std::isfinite(low) || !std::isfinite(high) || length < 1)
            return std::nullopt;
        const double end = origin + length;
        int first = qRound(std::clamp(low, origin, end));
        int last = qRound(std::clamp(high, origin, end));
        if (last - first < 1) {
            first = std::min(first, qRound(end) - 1);
            last = first + 1;
        }
        return std::pair { first, last };
    };
    const auto across = span(region->x(), fractions->left(), fractions->right(), region->width());
    const auto down = span(region->y(), fractions->top(), fractions->bottom(), region->height());
    if (!across || !down)
        return std::nullopt;
    return QRect(across->first, down->first, across->second - across->first, down->second - down->first);
}

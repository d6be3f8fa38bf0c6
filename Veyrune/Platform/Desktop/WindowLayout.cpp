#include "WindowLayout.h"

#include "WindowPosition.h"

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
    // Window systems take 16-bit coordinates, and stored custom fractions
    // are not checked when they arrive.
    constexpr double limit = 32767;
    const auto edge = [&](double origin, double fraction, int length) -> std::optional<int> {
        const double at = origin + fraction * length;
        if (!std::isfinite(at) || std::abs(at) > limit)
            return std::nullopt;
        return qRound(at);
    };
    const auto left = edge(region->x(), fractions->left(), region->width());
    const auto top = edge(region->y(), fractions->top(), region->height());
    const auto right = edge(region->x(), fractions->right(), region->width());
    const auto bottom = edge(region->y(), fractions->bottom(), region->height());
    // No window is narrower than a pixel.
    if (!left || !top || !right || !bottom || *right <= *left || *bottom <= *top)
        return std::nullopt;
    return QRect(*left, *top, *right - *left, *bottom - *top);
}

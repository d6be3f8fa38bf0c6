#include "PageMetrics.h"

#include <algorithm>

namespace PageMetrics {

QMargins pageMargins(int width, int top, int bottom)
{
    const int spare = std::max(0, width - ReadingWidth);
    const int right = std::max(FloatingButtonRoom, spare / 2);
    const int left = std::max(SideMargin, width - ReadingWidth - right);
    return { left, top, right, bottom };
}

} // namespace PageMetrics

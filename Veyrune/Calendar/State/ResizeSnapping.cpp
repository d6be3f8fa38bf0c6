#include "ResizeSnapping.h"

#include <algorithm>
#include <cmath>

namespace ResizeSnapping {

qint64 quarters(double dy, double hourHeight)
{
    if (hourHeight <= 0 || !std::isfinite(dy))
        return 0;
    const double minutes = std::round(dy / hourHeight * 60.0);
    return qint64(minutes / 15.0);
}

std::optional<Result> resized(
    const QDateTime& start, const QDateTime& end, Edge edge, double dy, double hourHeight)
{
    const qint64 shift = quarters(dy, hourHeight) * 900;
    const Result result
        = edge == Edge::top ? Result { start.addSecs(shift), end } : Result { start, end.addSecs(shift) };
    const qint64 length = result.start.secsTo(result.end);
    if (length < 900 || length > 86400)
        return std::nullopt;
    return result;
}

double handleHeight(double blockHeight)
{
    return std::clamp(blockHeight / 3.0, 0.0, 10.0);
}

} // namespace ResizeSnapping

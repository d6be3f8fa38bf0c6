#pragma once

#include <QDateTime>

#include <optional>

// Resizing a block by its top or bottom edge in steps of a quarter hour.
namespace ResizeSnapping {

enum class Edge { top, bottom };

// Whole quarter hours in a travel of `dy` points: minutes to the nearest
// minute (halves away from zero), then quarters truncated toward zero.
qint64 quarters(double dy, double hourHeight);

struct Result
{
    QDateTime start;
    QDateTime end;
};

// The new span after moving `edge` by `dy` points; none when it would last
// under 15 minutes or over a day.
std::optional<Result> resized(
    const QDateTime& start, const QDateTime& end, Edge edge, double dy, double hourHeight);

// The largest height a block's grab handle takes: 10 points, at most a third
// of the block, so a 15-minute block keeps room between its two handles to be
// grabbed and moved whole.
double handleHeight(double blockHeight);

} // namespace ResizeSnapping

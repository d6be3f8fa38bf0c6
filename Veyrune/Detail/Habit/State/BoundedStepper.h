#pragma once

#include <QtGlobal>

#include <optional>

// A whole-number stepper between two bounds: plus works only below the top,
// minus only above the bottom. A stored value outside the bounds is shown as
// it is and left alone until a step brings it back one at a time.
struct BoundedStepper
{
    qint64 lowest;
    qint64 highest;

    // The value after one press of plus (+1) or minus (-1); none when the
    // press does nothing (and nothing is to be written).
    std::optional<qint64> step(qint64 value, int direction) const
    {
        if (direction > 0 && value < highest)
            return value + 1;
        if (direction < 0 && value > lowest)
            return value - 1;
        return std::nullopt;
    }
};

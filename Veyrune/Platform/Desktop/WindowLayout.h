#pragma once

#include "ScreenFrames.h"

#include <QRectF>
#include <QString>

#include <optional>

// Where a linked application's window goes once it has opened: a window
// position's raw value ("leftHalf" …, "fullScreen", or "custom" with the four
// fractions), on the display `display` names.
struct WindowLayout
{
    std::optional<QString> position;
    // An index into the screen list; none for the main display.
    std::optional<qint64> display;
    std::optional<double> customX;
    std::optional<double> customY;
    std::optional<double> customWidth;
    std::optional<double> customHeight;

    // The layout an app reference of any kind stores (or a handle on one).
    template <typename Ref>
    static WindowLayout of(const Ref& ref)
    {
        return { ref.windowLayout(), ref.targetMonitorIndex(), ref.customX(), ref.customY(),
            ref.customWidth(), ref.customHeight() };
    }

    bool operator==(const WindowLayout&) const = default;

    // The part of a display the window takes, in fractions from its top left;
    // none when the window stays where the application puts it: no position,
    // "previous", a value outside the table (compared exactly), or "custom"
    // without all four fractions.
    std::optional<QRectF> area() const;
    // The window's frame on the chosen display, in whole pixels, clipped to
    // it and at least one pixel each way; neighbouring areas share their
    // edges. None when `area()` is none, there is no display, or a fraction
    // is not a number.
    std::optional<QRect> frameOn(const ScreenFrames& screens) const;
};

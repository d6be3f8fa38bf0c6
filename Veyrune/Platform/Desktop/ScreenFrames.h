#pragma once

#include <QList>
#include <QRect>

#include <optional>

// The visible frames of the displays (without panels and docks), in the
// window system's pixels, as the screen list orders them; where a launched
// application's window may be placed.
struct ScreenFrames
{
    QList<QRect> frames;
    // The main display's entry, -1 when the window system names none.
    int primary = -1;

    // The displays Qt knows now.
    static ScreenFrames current();

    // The frame of the display `index` names; an index past the list (or
    // below it) and no index at all both mean the main display, else the
    // first. None without any display.
    std::optional<QRect> region(std::optional<qint64> index) const;
};

#pragma once

#include "WindowPlacer.h"

// Moves windows on an X11 display through the window manager's EWMH
// interface where one runs, or directly where none does. Each request opens
// its own short connection, so nothing is held between launches.
class X11WindowPlacer final : public WindowPlacer
{
public:
    // The display to work on ("" for $DISPLAY).
    explicit X11WindowPlacer(QString displayName = {});

    Outcome placeFirstWindow(const Owner& owner, const QRect& frame) override;

private:
    QString m_display;
};

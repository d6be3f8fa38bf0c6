#pragma once

// Whether the desktop blends a window's clear parts over what lies behind
// it. On X only a compositing manager does; without one those parts come
// out black, so a window with rounded corners or a shadow draws opaque.
namespace Compositing {

// On X, whether a compositing manager runs on the program's screen, asked
// each time (one may start or stop while the program runs); elsewhere
// (Wayland, where the display server composites, or offscreen) always.
bool isActive();

} // namespace Compositing

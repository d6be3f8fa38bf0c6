#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

// Where a floating toast sits on the screen: at one of six places along the
// top or bottom of the screen's free area (without panels and docks), its
// card 20 from the side and 40 from the edge; the room round the card for its
// shadow lies beyond. An unknown place is the top centre.
namespace ToastPlacement {

// position: "topLeft", "topCenter", "topRight", "bottomLeft", "bottomCenter" or "bottomRight".
// content: the toast's window, its card inside `shadow`.
QRect frame(
    const QString& position, const QSize& content, const QRect& available, const QMargins& shadow = {});

} // namespace ToastPlacement

#pragma once

#include <QRect>
#include <QString>

// Where a floating toast sits on the screen: at one of six places along the
// top or bottom of the screen's free area (without panels and docks), 20
// from the side and 40 from the edge. An unknown place is the top centre.
namespace ToastPlacement {

// position: "topLeft", "topCenter", "topRight", "bottomLeft", "bottomCenter" or "bottomRight".
QRect frame(const QString& position, const QSize& content, const QRect& available);

} // namespace ToastPlacement

#pragma once

#include <QList>
#include <QRect>

#include <functional>

class QWidget;

// Where a window may lie: the part of the screen it shows on that the
// desktop's panels and docks leave free. The program reads the desktop's;
// a test hands in a screen of the size it needs.
using ScreenArea = std::function<QRect(const QWidget& window)>;

namespace ScreenAreas {

// `area`'s answer for `window`, or, with none given, the free part of the
// screen `window` is on (before it shows: the screen it opens on).
QRect of(const ScreenArea& area, const QWidget& window);
// The free parts of every screen present: `area`'s answer alone when one is
// given, else each screen's.
QList<QRect> all(const ScreenArea& area, const QWidget& window);

} // namespace ScreenAreas

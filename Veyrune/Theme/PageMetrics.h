#pragma once

#include <QMargins>

// The room a screen's page gives its content: a reading width that a wide
// window does not stretch (the content is centred instead), and a gutter on
// the right that the floating "+" button of the main window sits in, so the
// button never covers a control at any scroll position.
namespace PageMetrics {

constexpr int ReadingWidth = 720;
constexpr int FloatingButtonDiameter = 56;
// From the button to the column's right and bottom edges.
constexpr int FloatingButtonInset = 20;
constexpr int SideMargin = 20;
constexpr int FloatingButtonRoom = FloatingButtonDiameter + FloatingButtonInset + 8;

// The left and right margins of a page `width` wide, with `top` and `bottom` as given.
QMargins pageMargins(int width, int top, int bottom);

} // namespace PageMetrics

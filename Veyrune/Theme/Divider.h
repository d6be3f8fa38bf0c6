#pragma once

class QFrame;
class QWidget;

namespace Divider {

// A thin line across a sheet, in the text colour at 15 %, that parts one block
// of content from the next. Every flat divider of the program has this one
// strength, so blocks part alike on every screen; faint as it is, it stays in
// sight on both schemes because it follows the text colour, not a fixed grey.
QFrame* line(QWidget* parent);
// A line standing upright, `height` high, between controls of a row. It is
// drawn stronger (25 %) because it is short and stands among controls.
QFrame* upright(QWidget* parent, int height);

// The strengths above, for whatever draws a divider of its own.
inline constexpr double LineOpacity = 0.15;
inline constexpr double UprightOpacity = 0.25;

} // namespace Divider

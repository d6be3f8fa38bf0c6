#pragma once

class QFrame;
class QWidget;

namespace Divider {

// A thin plain line across a sheet, in the palette's mid tone, that parts
// one block of content from the next.
QFrame* line(QWidget* parent);
// The same line standing upright, `height` high, between controls of a row.
QFrame* upright(QWidget* parent, int height);

} // namespace Divider

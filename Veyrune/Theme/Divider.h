#pragma once

class QFrame;
class QWidget;

namespace Divider {

// A thin plain line across a sheet, in the palette's mid tone, that parts
// one block of content from the next.
QFrame* line(QWidget* parent);

} // namespace Divider

#pragma once

class QPainterPath;
class QWidget;

// A window whose outline is painted (rounded corners, an arrow, a shadow)
// stands see-through where the desktop composites. Where it does not (an X
// screen without a compositing manager), its clear parts would be black: the
// window is drawn opaque there instead and cut to its outline.
namespace WindowShape {

// Lets `window` be see-through where the desktop composites; call before it
// is first shown.
void allowSeeThrough(QWidget& window);
// Cuts an opaque window to `outline`, in its own coordinates; a see-through
// one keeps its painted edge and is left whole.
void cutTo(QWidget& window, const QPainterPath& outline);

} // namespace WindowShape

#pragma once

class QAbstractScrollArea;
class QScrollArea;
class QString;
class QWidget;

// The one scrolling page every screen, sheet and popover puts its content in:
// frameless, the content kept at the area's width. The area takes focus so
// that the keyboard can scroll it, and a focusable node must say what it is
// on the accessibility bus, so every page is made with a name.
//
// The wheel scrolls the page. A slider, spin box, combo box or calendar on
// the page takes the wheel only while it has the keyboard focus (a click or
// Tab gives it), so a value never changes because it passed under the
// pointer while the page was being scrolled.
namespace ScrollPage {

enum class Fill {
    Panel, // the palette's window colour
    SeeThrough, // the panel's background picture or fill shows through
};

// A page around `content`, named `name` for assistive technology.
QScrollArea* wrap(QWidget* content, const QString& name, QWidget* parent, Fill fill = Fill::Panel);

// The same frame, name and wheel for a scrolling view made elsewhere (a
// subclass, a chart, a list).
void dress(QAbstractScrollArea& area, const QString& name, Fill fill = Fill::Panel);

} // namespace ScrollPage

#pragma once

class QMenu;
class QRect;
class QWidget;

// Opens a button's menu where desktop menus open: under the button, on the
// side of it that faces the middle of its window (a button near the right
// edge lines its menu up with its own right edge), above it when there is no
// room below, and always inside the screen.
namespace AnchoredMenu {

void popUp(QMenu& menu, QWidget& button);
// The same for a button that is no widget of its own: `anchor` in `owner`'s coordinates (a list row's part).
void popUp(QMenu& menu, QWidget& owner, const QRect& anchor);

} // namespace AnchoredMenu

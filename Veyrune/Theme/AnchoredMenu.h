#pragma once

class QMenu;
class QWidget;

// Opens a button's menu where desktop menus open: under the button, on the
// side of it that faces the middle of its window (a button near the right
// edge lines its menu up with its own right edge), above it when there is no
// room below, and always inside the screen.
namespace AnchoredMenu {

void popUp(QMenu& menu, QWidget& button);

} // namespace AnchoredMenu

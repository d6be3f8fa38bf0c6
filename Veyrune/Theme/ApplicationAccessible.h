#pragma once

// The program on the accessibility bus. Qt's own application node lists the
// windows and leaves popups out, so a menu that no menu bar holds (a tool
// button's, a context menu) and every popover were reachable by no screen
// reader walking the tree; here each popup shown on its own (not a menu bar's
// or another menu's submenu, which their parents list) is a child of the
// application beside the windows, as desktop toolkits list them.
namespace ApplicationAccessible {

// Installed once, before anything asks for the application's node (which
// the bus keeps once asked).
void install();

} // namespace ApplicationAccessible

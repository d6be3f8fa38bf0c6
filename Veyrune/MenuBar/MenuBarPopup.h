#pragma once

#include <QFrame>

class MenuBarDropdown;
class MenuBarState;
class Prompter;

// The dropdown's window: a frameless popup that opens under (or above) the
// tray icon, kept on its screen's free area, and closes on a click elsewhere
// or Escape, as a panel dropped from a panel bar does.
class MenuBarPopup : public QFrame
{
    Q_OBJECT

public:
    MenuBarPopup(MenuBarState& state, Prompter& prompter, bool glass, QWidget* parent = nullptr);

    MenuBarDropdown& dropdown() const { return *m_dropdown; }
    // Opens at the icon's rectangle (global coordinates; a tray icon's or a
    // menu's title), its first control focused; an empty one opens at the cursor.
    void popUp(const QRect& icon);

    // Where a popup of `size` goes for an icon in `area`: below an icon in the
    // top half, above one in the bottom half, centred on it and kept inside.
    static QPoint placement(const QSize& size, const QRect& icon, const QRect& area);

private:
    MenuBarDropdown* m_dropdown;
};

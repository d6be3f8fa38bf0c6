#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

class AppCommands;

// Veyrune's entry in the desktop's tray: a click opens the dropdown of what
// to work on now (`clicked`, with the icon's place on the screen), and its
// menu keeps the program at hand while its window is closed ("Show Veyrune",
// "Quit Veyrune"). A desktop without a tray gets a line in the log, once; the
// program runs on, and starting it again shows its window.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(AppCommands& commands, QObject* parent = nullptr);

    bool isAvailable() const { return m_available; }
    QMenu& menu() { return m_menu; }

Q_SIGNALS:
    // Empty when the tray does not say where the icon is.
    void clicked(const QRect& iconGeometry);

private:
    QMenu m_menu;
    QSystemTrayIcon m_icon;
    bool m_available = false;
};

#pragma once

#include <QDBusServiceWatcher>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

class AppCommands;

// Veyrune's entry in the desktop's tray: a click opens the dropdown of what
// to work on now (`clicked`, with the icon's place on the screen), and its
// menu keeps the program at hand while its window is closed ("Show Veyrune",
// "Quit Veyrune"). A desktop without a tray gets a line in the log, once; the
// program runs on, and starting it again shows its window. A tray host that
// starts later (its StatusNotifierWatcher appears on the session bus) gets the
// icon then, and one that restarts gets it again.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(AppCommands& commands, QObject* parent = nullptr);

    bool isAvailable() const { return m_available; }
    // The icon is on offer to the tray.
    bool isShown() const { return m_icon.isVisible(); }
    QMenu& menu() { return m_menu; }

Q_SIGNALS:
    // Empty when the tray does not say where the icon is.
    void clicked(const QRect& iconGeometry);

private:
    void hostAppeared();

    QMenu m_menu;
    QSystemTrayIcon m_icon;
    QDBusServiceWatcher m_watcher;
    bool m_available = false;
};

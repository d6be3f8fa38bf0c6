#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

// Other applications' top-level windows as the window system lists them, and
// the one way to move or resize them. Frames are outer frames (decorations
// included) with the origin at the top left of the virtual desktop, y growing
// downward, in the window system's pixels: the timeline's panel, its zone and
// the windows it makes room for all speak this one convention.
class WindowSystem
{
public:
    struct Window
    {
        // Stable for the window's life: the key the panel remembers it by.
        quint64 id = 0;
        qint64 pid = 0;
        // The owning application's name; "Unknown" when it gives none.
        QString appName;
        QRect frame;
        bool minimised = false;
        bool fullScreen = false;
        // An application's own window, not a dock, panel, desktop, menu or
        // other helper the desktop draws with windows.
        bool ordinary = true;
    };

    struct Screen
    {
        QRect frame;
        // The frame less the panels and docks the desktop reserves.
        QRect available;
        // Window-system pixels per point on this screen: a length given in
        // points (the panel's height) covers this many times as many pixels.
        qreal scale = 1.0;
    };

    virtual ~WindowSystem() = default;

    // This session's: X11's where the program runs on an X display it can
    // reach, else one that moves nothing (Wayland, offscreen) and says so once.
    static std::unique_ptr<WindowSystem> forSession();

    // Whether this session lets a client move other clients' windows at all
    // (an X11 session with an EWMH window manager).
    virtual bool canControlWindows() const = 0;

    // The managed windows in the window manager's client order; this
    // process's own among them.
    virtual QList<Window> windows() const = 0;

    virtual QList<Screen> screens() const = 0;
    // The main screen's index in `screens()`, none when the system names none.
    virtual std::optional<int> primaryScreen() const = 0;

    // Asks the window manager to give the window this outer frame; false when
    // the request could not be sent (the window is gone, no connection).
    virtual bool setFrame(quint64 windowId, const QRect& frame) = 0;

    virtual qint64 ownPid() const = 0;
};

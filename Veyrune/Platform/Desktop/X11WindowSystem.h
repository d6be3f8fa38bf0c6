#pragma once

#include "WindowSystem.h"

#include <memory>

namespace X11 {
class Display;
}

// Other applications' windows on an X11 display, through the window
// manager's EWMH lists and moves (or directly, where no manager runs). The
// connection is held for the object's life: the timeline's zone guard looks
// once a second. Screens are the monitors Qt reads through RandR, in
// pixels with each one's scale, where Qt runs on the same display; otherwise
// the X screen whole, with its EWMH work area.
class X11WindowSystem final : public WindowSystem
{
public:
    // The display to work on ("" for $DISPLAY).
    explicit X11WindowSystem(const QString& displayName = {});
    ~X11WindowSystem() override;

    bool isConnected() const;
    bool canControlWindows() const override { return isConnected(); }
    QList<Window> windows() const override;
    QList<Screen> screens() const override;
    std::optional<int> primaryScreen() const override;
    bool setFrame(quint64 windowId, const QRect& frame) override;
    qint64 ownPid() const override;

private:
    // Whether Qt's screens are this display's monitors.
    bool sharesQtsDisplay() const;

    QString m_displayName;
    std::unique_ptr<X11::Display> m_display;
};

#pragma once

#include <QRect>
#include <QString>

#include <memory>

namespace X11 {
class Display;
}

// Marks the timeline panel's own window as a dock that reserves its band at
// the top or bottom of the X screen (`_NET_WM_STRUT_PARTIAL`), so window
// managers keep other windows out of it and maximise them below it; floating
// is "above", all desktops is sticky. Set before the window is mapped, as
// window managers read the type then. Elsewhere than on X11 it does nothing.
class DockReservation
{
public:
    struct Band
    {
        // The panel's frame in the X screen's pixels.
        QRect frame;
        bool atTop = true;
        bool above = true;
        bool allDesktops = true;
    };

    explicit DockReservation(const QString& displayName = {});
    ~DockReservation();

    bool isAvailable() const;
    void reserve(quint64 window, const Band& band);
    // Gives the band back: an ordinary window again, reserving nothing.
    void release(quint64 window);

private:
    std::unique_ptr<X11::Display> m_display;
};

#pragma once

#include <QRect>
#include <QString>

#include <memory>

namespace X11 {
class Display;
}

// Places the program's floating windows. The timeline panel's: floating is "above" and all
// desktops is sticky, whether or not it reserves its band; reserving marks it
// a dock that holds its band at the top or bottom of the X screen
// (`_NET_WM_STRUT_PARTIAL`), so window managers keep other windows out of it
// and maximise them below it. Set before the window is mapped, as window
// managers read the type then. Elsewhere than on X11 it does nothing.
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
        // Off: an ordinary window again, reserving nothing.
        bool reserves = true;
    };

    explicit DockReservation(const QString& displayName = {});
    ~DockReservation();

    bool isAvailable() const;
    void place(quint64 window, const Band& band);
    // A floating panel of the program's own (a toast, the break window):
    // above other windows and on every desktop, its window type left as it is.
    void floatEverywhere(quint64 window);

private:
    void reserveBand(quint32 id, const QRect& frame, bool atTop);

    std::unique_ptr<X11::Display> m_display;
};

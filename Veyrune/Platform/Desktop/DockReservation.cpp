#include "DockReservation.h"

#include "X11Display.h"

using namespace X11;

namespace {
constexpr uint32_t allDesktops = 0xFFFFFFFF;
}

DockReservation::DockReservation(const QString& displayName)
    : m_display(std::make_unique<Display>(displayName))
{ }

DockReservation::~DockReservation() = default;

bool DockReservation::isAvailable() const
{
    return m_display->ok();
}

void DockReservation::place(quint64 window, const Band& band)
{
    if (!isAvailable())
        return;
    const auto id = xcb_window_t(window);
    const Display& display = *m_display;
    if (band.reserves)
        reserveBand(id, band.frame, band.atTop);
    else
        for (const Atom property : { WindowType, StrutPartial, Strut })
            xcb_delete_property(display.c(), id, display.atom(property));
    std::vector<uint32_t> states;
    if (band.above)
        states.push_back(display.atom(Above));
    if (band.allDesktops)
        states.push_back(display.atom(Sticky));
    display.setCardinals(id, display.atom(WmState), XCB_ATOM_ATOM, states);
    if (band.allDesktops)
        display.setCardinals(id, display.atom(WmDesktop), XCB_ATOM_CARDINAL, { allDesktops });
    else
        xcb_delete_property(display.c(), id, display.atom(WmDesktop));
    display.sync();
}

void DockReservation::floatEverywhere(quint64 window)
{
    if (!isAvailable())
        return;
    const auto id = xcb_window_t(window);
    const Display& display = *m_display;
    display.setCardinals(
        id, display.atom(WmState), XCB_ATOM_ATOM, { display.atom(Above), display.atom(Sticky) });
    display.setCardinals(id, display.atom(WmDesktop), XCB_ATOM_CARDINAL, { allDesktops });
    display.sync();
}

void DockReservation::reserveBand(quint32 id, const QRect& frame, bool atTop)
{
    const Display& display = *m_display;
    display.setCardinals(id, display.atom(WindowType), XCB_ATOM_ATOM, { display.atom(WindowTypeDock) });
    // Struts count from the X screen's edges: a top band reserves down to its
    // bottom, a bottom band up from its top; the start and end name its width.
    const QRect screen = display.rootFrame();
    const auto startX = uint32_t(std::max(0, frame.left()));
    const auto endX = uint32_t(std::max(0, frame.right()));
    std::vector<uint32_t> strut(12, 0);
    if (atTop) {
        strut[2] = uint32_t(std::max(0, frame.bottom() + 1 - screen.top()));
        strut[8] = startX;
        strut[9] = endX;
    } else {
        strut[3] = uint32_t(std::max(0, screen.bottom() + 1 - frame.top()));
        strut[10] = startX;
        strut[11] = endX;
    }
    display.setCardinals(id, display.atom(StrutPartial), XCB_ATOM_CARDINAL, strut);
    display.setCardinals(id, display.atom(Strut), XCB_ATOM_CARDINAL, { strut.begin(), strut.begin() + 4 });
}

#pragma once

#include <QRect>
#include <QStringList>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

// One connection to an X display and the EWMH atoms Veyrune speaks: the
// window list, process ids, states, moves and the panel's reservation. The
// window placement at launch and the timeline's window zone share it.
namespace X11 {

struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect
{
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

enum Atom {
    ClientList,
    Supported,
    WmPid,
    MoveResizeWindow,
    WmState,
    MaximizedVert,
    MaximizedHorz,
    Fullscreen,
    FrameExtents,
    Hidden,
    Above,
    Sticky,
    WindowType,
    WindowTypeDock,
    StrutPartial,
    Strut,
    WmDesktop,
    WorkArea,
    WindowTypeNormal,
    AtomCount
};

// EWMH: the request comes from a pager or tool rather than the application
// itself, so window managers honour it even when the window has the focus.
constexpr uint32_t SourceTool = 2;
constexpr uint32_t StateRemove = 0;
constexpr uint32_t StateAdd = 1;
constexpr uint32_t GravityNorthWest = 1;
constexpr uint32_t MoveResizeAll = 0xF00; // x, y, width and height given

class Display
{
public:
    // The display to open ("" for $DISPLAY).
    explicit Display(const QString& name);

    bool ok() const { return !xcb_connection_has_error(m_connection.get()); }
    xcb_connection_t* c() const { return m_connection.get(); }
    xcb_window_t root() const { return m_root; }
    // The root window's size: the whole X screen.
    QRect rootFrame() const { return m_rootFrame; }
    xcb_atom_t atom(Atom which) const { return m_atoms[which]; }
    bool supports(Atom which) const;
    // Whether a compositing manager runs on this screen: it owns the screen's _NET_WM_CM_Sn selection.
    bool hasCompositor() const;

    std::vector<uint32_t> cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const;
    void setCardinals(
        xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::vector<uint32_t>& values) const;
    // WM_CLASS: the instance and the class name.
    QStringList classNames(xcb_window_t window) const;
    // The application windows: those the window manager lists, or the
    // root's mapped children where no manager publishes a list.
    std::vector<xcb_window_t> clientWindows() const;
    // Position on the root and size of the window's contents.
    std::optional<QRect> geometry(xcb_window_t window) const;
    // The decorations' widths: left, right, top, bottom (zeros without a window manager's word).
    std::array<int, 4> frameExtents(xcb_window_t window) const;
    bool hasState(xcb_window_t window, Atom state) const;
    void sendToRoot(xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 5> data) const;
    // Asks for the window's outer frame, decorations included, through the
    // window manager where one runs; false when nothing is left inside the decorations.
    bool requestFrame(xcb_window_t window, const QRect& frame) const;
    // Waits until the server has handled every request sent so far.
    void sync() const { std::free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr)); }

private:
    int m_screen = 0;
    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
    xcb_window_t m_root = XCB_NONE;
    QRect m_rootFrame;
    std::array<xcb_atom_t, AtomCount> m_atoms {};
    std::vector<uint32_t> m_supported;
};

} // namespace X11

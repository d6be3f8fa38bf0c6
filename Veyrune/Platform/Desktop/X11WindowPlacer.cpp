#include "X11WindowPlacer.h"

#include "Veyrune/Platform/Foundation/Log.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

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
    AtomCount
};

constexpr std::array<const char*, AtomCount> AtomNames { "_NET_CLIENT_LIST", "_NET_SUPPORTED", "_NET_WM_PID",
    "_NET_MOVERESIZE_WINDOW", "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS" };

// EWMH: the request comes from a pager or tool rather than the application
// itself, so window managers honour it even when the window has the focus.
constexpr uint32_t SourceTool = 2;
constexpr uint32_t StateRemove = 0;
constexpr uint32_t GravityNorthWest = 1;
constexpr uint32_t MoveResizeAll = 0xF00; // x, y, width and height given

class Display
{
public:
    explicit Display(const QString& name)
        : m_connection(xcb_connect(name.isEmpty() ? nullptr : name.toLocal8Bit().constData(), &m_screen))
    {
        if (!ok())
            return;
        const xcb_setup_t* setup = xcb_get_setup(c());
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < m_screen && it.rem; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        std::array<xcb_intern_atom_cookie_t, AtomCount> cookies {};
        for (int i = 0; i < AtomCount; ++i)
            cookies[i]
                = xcb_intern_atom(c(), 0, static_cast<uint16_t>(std::strlen(AtomNames[i])), AtomNames[i]);
        for (int i = 0; i < AtomCount; ++i) {
            const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c(), cookies[i], nullptr));
            m_atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        m_supported = cardinals(m_root, m_atoms[Supported], XCB_ATOM_ATOM);
    }

    bool ok() const { return !xcb_connection_has_error(m_connection.get()); }

    xcb_connection_t* c() const { return m_connection.get(); }
    xcb_window_t root() const { return m_root; }
    xcb_atom_t atom(Atom which) const { return m_atoms[which]; }
    bool supports(Atom which) const
    {
        return std::find(m_supported.begin(), m_supported.end(), m_atoms[which]) != m_supported.end();
    }

    std::vector<uint32_t> cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c(), xcb_get_property(c(), 0, window, property, type, 0, 4096), nullptr));
        if (!reply || reply->format != 32)
            return {};
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        return { values, values + xcb_get_property_value_length(reply.get()) / 4 };
    }

    // WM_CLASS: the instance and the class name.
    QStringList classNames(xcb_window_t window) const
    {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c(), xcb_get_property(c(), 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
        if (!reply || reply->format != 8)
            return {};
        const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.get())),
            xcb_get_property_value_length(reply.get()));
        QStringList names;
        for (const QByteArray& part : value.split('\0')) {
            if (!part.isEmpty())
                names.append(QString::fromLocal8Bit(part));
        }
        return names;
    }

    // The application windows: those the window manager lists, or the
    // root's mapped children where no manager publishes a list.
    std::vector<xcb_window_t> clientWindows() const
    {
        std::vector<xcb_window_t> listed = cardinals(m_root, m_atoms[ClientList], XCB_ATOM_WINDOW);
        if (!listed.empty())
            return listed;
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c(), xcb_query_tree(c(), m_root), nullptr));
        if (!tree)
            return {};
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        std::vector<xcb_window_t> shown;
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const Reply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c(), xcb_get_window_attributes(c(), children[i]), nullptr));
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
                && !attributes->override_redirect)
                shown.push_back(children[i]);
        }
        return shown;
    }

    // Position on the root and size of the window's contents.
    std::optional<QRect> geometry(xcb_window_t window) const
    {
        const Reply<xcb_get_geometry_reply_t> size(
            xcb_get_geometry_reply(c(), xcb_get_geometry(c(), window), nullptr));
        const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            c(), xcb_translate_coordinates(c(), window, m_root, 0, 0), nullptr));
        if (!size || !origin)
            return std::nullopt;
        return QRect(origin->dst_x, origin->dst_y, size->width, size->height);
    }

    void sendToRoot(xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 5> data) const
    {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = type;
        std::copy(data.begin(), data.end(), event.data.data32);
        xcb_send_event(c(), 0, m_root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&event));
    }

    // Waits until the server has handled every request sent so far.
    void sync() const { std::free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr)); }

private:
    int m_screen = 0;
    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
    xcb_window_t m_root = XCB_NONE;
    std::array<xcb_atom_t, AtomCount> m_atoms {};
    std::vector<uint32_t> m_supported;
};

std::optional<xcb_window_t> firstWindowOf(const Display& display, const WindowPlacer::Owner& owner)
{
    const std::vector<xcb_window_t> windows = display.clientWindows();
    if (owner.pid > 0) {
        for (const xcb_window_t window : windows) {
            const std::vector<uint32_t> pid
                = display.cardinals(window, display.atom(WmPid), XCB_ATOM_CARDINAL);
            if (!pid.empty() && pid.front() == owner.pid)
                return window;
        }
    }
    for (const xcb_window_t window : windows) {
        for (const QString& name : display.classNames(window)) {
            if (owner.classNames.contains(name, Qt::CaseInsensitive))
                return window;
        }
    }
    return std::nullopt;
}

} // namespace

X11WindowPlacer::X11WindowPlacer(QString displayName)
    : m_display(std::move(displayName))
{ }

WindowPlacer::Outcome X11WindowPlacer::placeFirstWindow(const Owner& owner, const QRect& frame)
{
    Display display(m_display);
    if (!display.ok()) {
        Log::line(QStringLiteral("[WindowPlacement]"), Log::Marker::Warning,
            QStringLiteral("%1 stays where it opens: the X display \"%2\" cannot be reached")
                .arg(owner.name, m_display.isEmpty() ? qEnvironmentVariable("DISPLAY") : m_display));
        return Outcome::Unavailable;
    }
    const std::optional<xcb_window_t> window = firstWindowOf(display, owner);
    if (!window)
        return Outcome::NotPlaced;

    // The window manager's decorations are part of the frame: the contents
    // get what is left inside them.
    std::vector<uint32_t> extents = display.cardinals(*window, display.atom(FrameExtents), XCB_ATOM_CARDINAL);
    extents.resize(4, 0); // left, right, top, bottom
    const QRect contents = frame.adjusted(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
        -static_cast<int>(extents[1]), -static_cast<int>(extents[3]));
    if (contents.isEmpty())
        return Outcome::NotPlaced;
    if (display.geometry(*window) == contents)
        return Outcome::Placed;

    // A maximized or full-screen window would keep its size.
    if (display.supports(WmState)) {
        display.sendToRoot(*window, display.atom(WmState),
            { StateRemove, display.atom(MaximizedVert), display.atom(MaximizedHorz), SourceTool, 0 });
        display.sendToRoot(
            *window, display.atom(WmState), { StateRemove, display.atom(Fullscreen), 0, SourceTool, 0 });
    }
    if (display.supports(MoveResizeWindow)) {
        display.sendToRoot(*window, display.atom(MoveResizeWindow),
            { GravityNorthWest | MoveResizeAll | (SourceTool << 12), static_cast<uint32_t>(frame.x()),
                static_cast<uint32_t>(frame.y()), static_cast<uint32_t>(contents.width()),
                static_cast<uint32_t>(contents.height()) });
    } else {
        const std::array<uint32_t, 4> values { static_cast<uint32_t>(frame.x()),
            static_cast<uint32_t>(frame.y()), static_cast<uint32_t>(contents.width()),
            static_cast<uint32_t>(contents.height()) };
        xcb_configure_window(display.c(), *window,
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
            values.data());
    }
    display.sync();
    // A window manager may still be working on it: a later try sees the result.
    return display.geometry(*window) == contents ? Outcome::Placed : Outcome::NotPlaced;
}

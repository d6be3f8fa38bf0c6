#include "X11Display.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace X11 {

namespace {

constexpr std::array<const char*, AtomCount> AtomNames { "_NET_CLIENT_LIST", "_NET_SUPPORTED", "_NET_WM_PID",
    "_NET_MOVERESIZE_WINDOW", "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_FULLSCREEN", "_NET_FRAME_EXTENTS", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_STICKY", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK", "_NET_WM_STRUT_PARTIAL",
    "_NET_WM_STRUT", "_NET_WM_DESKTOP", "_NET_WORKAREA", "_NET_WM_WINDOW_TYPE_NORMAL" };

} // namespace

Display::Display(const QString& name)
    : m_connection(xcb_connect(name.isEmpty() ? nullptr : name.toLocal8Bit().constData(), &m_screen))
{
    if (!ok())
        return;
    const xcb_setup_t* setup = xcb_get_setup(c());
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < m_screen && it.rem; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
    m_rootFrame = QRect(0, 0, it.data->width_in_pixels, it.data->height_in_pixels);
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies {};
    for (int i = 0; i < AtomCount; ++i)
        cookies[i] = xcb_intern_atom(c(), 0, static_cast<uint16_t>(std::strlen(AtomNames[i])), AtomNames[i]);
    for (int i = 0; i < AtomCount; ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c(), cookies[i], nullptr));
        m_atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    m_supported = cardinals(m_root, m_atoms[Supported], XCB_ATOM_ATOM);
}

bool Display::supports(Atom which) const
{
    return std::find(m_supported.begin(), m_supported.end(), m_atoms[which]) != m_supported.end();
}

bool Display::hasCompositor() const
{
    const std::string name = "_NET_WM_CM_S" + std::to_string(m_screen);
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        c(), xcb_intern_atom(c(), 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
    // Asked only if it exists: no program has spoken of the selection, so nobody owns it.
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c(), xcb_get_selection_owner(c(), atom->atom), nullptr));
    return owner && owner->owner != XCB_NONE;
}

std::vector<uint32_t> Display::cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c(), xcb_get_property(c(), 0, window, property, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return { values, values + xcb_get_property_value_length(reply.get()) / 4 };
}

void Display::setCardinals(
    xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::vector<uint32_t>& values) const
{
    xcb_change_property(c(), XCB_PROP_MODE_REPLACE, window, property, type, 32,
        static_cast<uint32_t>(values.size()), values.data());
}

QStringList Display::classNames(xcb_window_t window) const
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

std::vector<xcb_window_t> Display::clientWindows() const
{
    std::vector<xcb_window_t> listed = cardinals(m_root, m_atoms[ClientList], XCB_ATOM_WINDOW);
    if (!listed.empty())
        return listed;
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c(), xcb_query_tree(c(), m_root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    std::vector<xcb_window_t> shown;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c(), xcb_get_window_attributes(c(), children[i]), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect)
            shown.push_back(children[i]);
    }
    return shown;
}

std::optional<QRect> Display::geometry(xcb_window_t window) const
{
    const Reply<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(c(), xcb_get_geometry(c(), window), nullptr));
    const Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c(), xcb_translate_coordinates(c(), window, m_root, 0, 0), nullptr));
    if (!size || !origin)
        return std::nullopt;
    return QRect(origin->dst_x, origin->dst_y, size->width, size->height);
}

std::array<int, 4> Display::frameExtents(xcb_window_t window) const
{
    std::vector<uint32_t> extents = cardinals(window, atom(FrameExtents), XCB_ATOM_CARDINAL);
    extents.resize(4, 0);
    return { int(extents[0]), int(extents[1]), int(extents[2]), int(extents[3]) };
}

bool Display::hasState(xcb_window_t window, Atom state) const
{
    const std::vector<uint32_t> states = cardinals(window, atom(WmState), XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), atom(state)) != states.end();
}

void Display::sendToRoot(xcb_window_t window, xcb_atom_t type, std::array<uint32_t, 5> data) const
{
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(c(), 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
}

bool Display::requestFrame(xcb_window_t window, const QRect& frame) const
{
    // The window manager's decorations are part of the frame: the contents
    // get what is left inside them.
    const std::array<int, 4> extents = frameExtents(window);
    const QRect contents = frame.adjusted(extents[0], extents[2], -extents[1], -extents[3]);
    if (contents.isEmpty())
        return false;
    if (supports(MoveResizeWindow)) {
        sendToRoot(window, atom(MoveResizeWindow),
            { GravityNorthWest | MoveResizeAll | (SourceTool << 12), static_cast<uint32_t>(frame.x()),
                static_cast<uint32_t>(frame.y()), static_cast<uint32_t>(contents.width()),
                static_cast<uint32_t>(contents.height()) });
    } else {
        const std::array<uint32_t, 4> values { static_cast<uint32_t>(frame.x()),
            static_cast<uint32_t>(frame.y()), static_cast<uint32_t>(contents.width()),
            static_cast<uint32_t>(contents.height()) };
        xcb_configure_window(c(), window,
            XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
            values.data());
    }
    return true;
}

} // namespace X11

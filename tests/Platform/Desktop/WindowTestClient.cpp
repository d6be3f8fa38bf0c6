// A stand-in for other applications in the window placement tests, on the
// tests' own X server. As a client it maps one window carrying its process id
// and class, optionally after a delay or maximized. With --wm it acts as a
// window manager that moves windows only through the EWMH message (it refuses
// direct configure requests), draws decorations of the given extents, lists
// its clients and clears the states it is asked to. It prints "ready" once
// the server has seen its setup (with its window, unless --quiet) and runs until the server
// goes away.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

xcb_connection_t* connection = nullptr;
xcb_window_t root = XCB_NONE;

xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

void setCardinals(
    xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const std::vector<uint32_t>& values)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32,
        static_cast<uint32_t>(values.size()), values.data());
}

std::vector<uint32_t> cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

bool quiet = false;

// The line the tests wait for, with the client's window.
void ready(xcb_window_t window)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (quiet)
        return;
    std::printf("ready %u\n", window);
    std::fflush(stdout);
}

int runClient(const std::string& className, int delayMs, bool maximized)
{
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 10, 10, 200, 150, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string wmClass = className + '\0' + className + '\0';
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
        static_cast<uint32_t>(wmClass.size()), wmClass.data());
    setCardinals(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, { static_cast<uint32_t>(getpid()) });
    if (maximized)
        setCardinals(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM,
            { atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ") });
    if (delayMs > 0) {
        xcb_flush(connection);
        usleep(static_cast<useconds_t>(delayMs) * 1000);
    }
    xcb_map_window(connection, window);
    ready(window);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection))
        std::free(event);
    return 0;
}

int runWindowManager(const std::vector<uint32_t>& extents)
{
    const xcb_atom_t moveResize = atom("_NET_MOVERESIZE_WINDOW");
    const xcb_atom_t state = atom("_NET_WM_STATE");
    const xcb_atom_t clientList = atom("_NET_CLIENT_LIST");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    setCardinals(root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, { moveResize, state, clientList });
    setCardinals(root, clientList, XCB_ATOM_WINDOW, {});
    ready(root);
    std::vector<uint32_t> clients;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const xcb_window_t window = reinterpret_cast<xcb_map_request_event_t*>(event)->window;
            setCardinals(window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, extents);
            xcb_map_window(connection, window);
            clients.push_back(window);
            setCardinals(root, clientList, XCB_ATOM_WINDOW, clients);
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            const uint32_t* data = message->data.data32;
            if (message->type == moveResize) {
                // North-west gravity: the decorations' outer corner goes to x, y.
                const uint32_t values[] { data[1] + extents[0], data[2] + extents[2], data[3], data[4] };
                xcb_configure_window(connection, message->window,
                    XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                        | XCB_CONFIG_WINDOW_HEIGHT,
                    values);
            } else if (message->type == state && data[0] == 0) {
                std::vector<uint32_t> states = cardinals(message->window, state, XCB_ATOM_ATOM);
                std::erase_if(states, [&](uint32_t s) { return s != 0 && (s == data[1] || s == data[2]); });
                setCardinals(message->window, state, XCB_ATOM_ATOM, states);
            }
            break;
        }
        default: // configure requests are refused: windows move only as EWMH asks
            break;
        }
        xcb_flush(connection);
        std::free(event);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string className = "VeyruneTestClient";
    int delayMs = 0;
    bool maximized = false;
    bool windowManager = false;
    std::vector<uint32_t> extents { 0, 0, 0, 0 };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--class" && i + 1 < argc)
            className = argv[++i];
        else if (arg == "--delay" && i + 1 < argc)
            delayMs = std::atoi(argv[++i]);
        else if (arg == "--maximized")
            maximized = true;
        else if (arg == "--quiet")
            quiet = true;
        else if (arg == "--wm")
            windowManager = true;
        else if (arg == "--extents" && i + 4 < argc) {
            for (uint32_t& e : extents)
                e = static_cast<uint32_t>(std::atoi(argv[++i]));
        }
    }
    int screen = 0;
    connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection)) {
        std::fputs("no X display\n", stderr);
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&it);
    root = it.data->root;
    const int status = windowManager ? runWindowManager(extents) : runClient(className, delayMs, maximized);
    xcb_disconnect(connection);
    return status;
}

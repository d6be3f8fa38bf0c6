// Another program holding the X clipboard, for the paste tests on the tests'
// own X server: it takes the clipboard with the text of its first argument,
// prints "ready" and answers every request. Once a line comes on its input
// (the test is about to paste) it prints "last", names its formats as often
// as asked, hands the text over once more and quits at once, as a program
// closed right after a copy does.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

void answer(xcb_connection_t* connection, const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    // An event sent is 32 bytes, more than the notification's fields.
    union {
        xcb_selection_notify_event_t notify;
        char bytes[32];
    } event {};
    event.notify.response_type = XCB_SELECTION_NOTIFY;
    event.notify.time = request.time;
    event.notify.requestor = request.requestor;
    event.notify.selection = request.selection;
    event.notify.target = request.target;
    event.notify.property = property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event.bytes);
    xcb_flush(connection);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: clipboard-test-owner TEXT\n", stderr);
        return 2;
    }
    const std::string text = argv[1];
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fputs("no X display\n", stderr);
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, it.data->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = atom(connection, "CLIPBOARD");
    const xcb_atom_t targets = atom(connection, "TARGETS");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner
        = xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
    const bool owns = owner && owner->owner == window;
    std::free(owner);
    if (!owns) {
        std::fputs("the clipboard could not be taken\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    bool last = false;
    pollfd watched[] { { xcb_get_file_descriptor(connection), POLLIN, 0 }, { STDIN_FILENO, POLLIN, 0 } };
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection))
                break;
            if (poll(watched, last ? 1 : 2, -1) < 0)
                break;
            if (!last && (watched[1].revents & (POLLIN | POLLHUP))) {
                char line[64];
                if (read(STDIN_FILENO, line, sizeof line) <= 0)
                    break;
                last = true;
                std::puts("last");
                std::fflush(stdout);
            }
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST) {
            std::free(event);
            continue;
        }
        const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
        std::free(event);
        const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
        if (request.target == targets) {
            const xcb_atom_t offered[] { targets, utf8 };
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM,
                32, 2, offered);
            answer(connection, request, property);
        } else if (request.target == utf8) {
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8, 8,
                static_cast<uint32_t>(text.size()), text.data());
            answer(connection, request, property);
            // Gone before anyone can ask again, once the server has passed the answer on.
            if (last) {
                std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
                break;
            }
        } else {
            answer(connection, request, XCB_ATOM_NONE);
        }
    }
    xcb_disconnect(connection);
    return 0;
}

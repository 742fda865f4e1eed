// Asks an X11 window to close, as its close button would: a WM_DELETE_WINDOW message.
//   x_close <window id>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// only_if_exists is 0, so the server creates the atom if it lacks it. A failed reply yields
// XCB_NONE. The reply is malloc'd by xcb, and free(nullptr) is harmless.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: x_close <window id>\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    // Base 0 accepts a decimal, 0x-prefixed hex or octal id. Text that does not parse gives 0.
    event.window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    event.type = Atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With propagate off and an empty event mask, the event goes to the client that created the
    // window. The checked request waits for the server, so a bad id shows up here.
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_send_event_checked(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                                                    reinterpret_cast<const char*>(&event)));
    const int code = error ? error->error_code : 0;
    std::free(error);
    xcb_disconnect(c);
    if (code != 0) std::fprintf(stderr, "x_close: X error %d\n", code);
    // Exit 0 on success, 1 on a connection or X error, 2 on wrong usage.
    return code != 0 ? 1 : 0;
}

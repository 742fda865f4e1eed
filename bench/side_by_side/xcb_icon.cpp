// The yardstick of the X11 tray row: the least an animated XEmbed icon can cost. Plain xcb,
// 35 frames drawn once into server pixmaps, then every 100 ms a frame is two requests (the
// tray's background again, the frame copied over it) and a flush, and no reply is waited for.

#include <poll.h>
#include <time.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Creates the atom when it does not exist yet and waits for the server's reply; a failed reply
// gives XCB_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

std::int64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

int main() {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) return 1;
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Steps through the roots to the screen that the display string chose.
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&it);
    xcb_screen_t* screen = it.data;
    char selection[32];
    // The tray manager owns one such selection per screen, e.g. _NET_SYSTEM_TRAY_S0 for screen 0.
    std::snprintf(selection, sizeof selection, "_NET_SYSTEM_TRAY_S%d", screenNumber);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, Atom(c, selection)), nullptr);
    // No owner means there is no tray to dock into, so the program exits with 1.
    if (!owner || owner->owner == XCB_NONE) {
        std::fprintf(stderr, "no tray\n");
        return 1;
    }
    const xcb_window_t tray = owner->owner;
    std::free(owner);

    constexpr int kSize = 22;
    const xcb_window_t window = xcb_generate_id(c);
    // A parent-relative background lets the clear request repaint the tray's own background behind
    // the dot; the events selected here are only drained, never read.
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_PARENT_RELATIVE,
                                    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kSize, kSize, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
    // WM_NORMAL_HINTS with flag 1 << 4, the minimum-size flag, and the minimum width and height in
    // words 5 and 6, asking for 22 by 22.
    std::uint32_t hints[18] = {1 << 4, 0, 0, 0, 0, kSize, kSize};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    const xcb_atom_t xembedInfo = Atom(c, "_XEMBED_INFO");
    // XEmbed protocol version 0 and flags 1, the mapped flag, so the tray maps the window once it
    // is embedded.
    const std::uint32_t info[] = {0, 1};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, xembedInfo, xembedInfo, 32, 2, info);

    // The frames: a dot going round, each in a pixmap of the server.
    std::vector<xcb_pixmap_t> frames;
    const xcb_gcontext_t gc = xcb_generate_id(c);
    // No GraphicsExpose or NoExpose event after each copy: nothing comes back per frame.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // Each frame is filled blue and then gets a 4 by 4 light dot at y 9, with x growing with the
    // frame: frame 0 gives x 0, frame 34 gives 34 * 18 / 35 = 17.
    for (int frame = 0; frame < 35; ++frame) {
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        xcb_create_pixmap(c, screen->root_depth, pixmap, window, kSize, kSize);
        std::uint32_t colour = 0x3060c0;
        xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &colour);
        const xcb_rectangle_t all = {0, 0, kSize, kSize};
        xcb_poly_fill_rectangle(c, pixmap, gc, 1, &all);
        colour = 0xf0f0f0;
        xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &colour);
        const xcb_rectangle_t dot = {static_cast<std::int16_t>(frame * (kSize - 4) / 35), 9, 4, 4};
        xcb_poly_fill_rectangle(c, pixmap, gc, 1, &dot);
        frames.push_back(pixmap);
    }

    // The opcode word, data32[1], stays zero from the value-initialisation, which is the dock
    // request; word 0 holds the time and word 2 the window to embed.
    xcb_client_message_event_t dock{};
    dock.response_type = XCB_CLIENT_MESSAGE;
    dock.format = 32;
    dock.window = tray;
    dock.type = Atom(c, "_NET_SYSTEM_TRAY_OPCODE");
    dock.data.data32[0] = XCB_CURRENT_TIME;
    dock.data.data32[2] = window;
    // Sent with an empty event mask, so only the tray window's owner receives it.
    xcb_send_event(c, 0, tray, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&dock));
    xcb_flush(c);

    int frame = 0;
    std::int64_t next = NowMs() + 100;
    pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        const std::int64_t wait = next - NowMs();
        // Waits for the frame time or for an event; events are freed unread, only so the queue
        // stays empty.
        if (wait > 0) poll(&fd, 1, static_cast<int>(wait));
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) std::free(event);
        // A broken connection, e.g. the server gone, ends the program with 0.
        if (xcb_connection_has_error(c)) return 0;
        // Woken early by an event, it goes back to wait out the rest of the 100 ms.
        if (NowMs() < next) continue;
        next += 100;
        frame = (frame + 1) % 35;
        // Two requests per frame and one flush, with no reply waited for.
        xcb_clear_area(c, 0, window, 0, 0, kSize, kSize);
        xcb_copy_area(c, frames[static_cast<std::size_t>(frame)], window, gc, 0, 0, 0, 0, kSize,
                      kSize);
        xcb_flush(c);
    }
}

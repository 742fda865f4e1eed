// The X11 icon's animation thread against a real X server (run under Xvfb): frames made on one
// connection are turned from the animation's own, and once stopped nothing more is drawn.
#include "platform/gui/x11_icon_animation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace kestrova {
namespace {

using namespace std::chrono_literals;

constexpr std::uint16_t kSide = 16;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

void Sync(xcb_connection_t* c) {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// A shown window of the root's visual with its picture, and solid frames as ARGB pictures,
// all made on the test's own connection as the icon makes them on Qt's.
class X11Frames : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (run under Xvfb)";
        c = xcb_connect(nullptr, nullptr);
        ASSERT_EQ(xcb_connection_has_error(c), 0) << "no X server at " << std::getenv("DISPLAY");
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        std::free(xcb_render_query_version_reply(c, xcb_render_query_version(c, 0, 11), nullptr));
        xcb_render_query_pict_formats_reply_t* formats =
            xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr);
        ASSERT_NE(formats, nullptr);
        xcb_render_pictformat_t argb = 0;
        xcb_render_pictformat_t windowFormat = 0;
        for (auto f = xcb_render_query_pict_formats_formats_iterator(formats); f.rem;
             xcb_render_pictforminfo_next(&f))
            if (f.data->depth == 32 && f.data->direct.alpha_mask == 0xff) argb = f.data->id;
        for (auto s = xcb_render_query_pict_formats_screens_iterator(formats); s.rem;
             xcb_render_pictscreen_next(&s))
            for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem;
                 xcb_render_pictdepth_next(&d))
                for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem;
                     xcb_render_pictvisual_next(&v))
                    if (v.data->visual == screen->root_visual) windowFormat = v.data->format;
        std::free(formats);
        ASSERT_NE(argb, 0u);
        ASSERT_NE(windowFormat, 0u);

        window = xcb_generate_id(c);
        const std::uint32_t values[] = {0, 1};  // a black background, no window manager
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kSide, kSide, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        pidAtom = Atom(c, "_NET_WM_PID");
        const auto pid = static_cast<std::uint32_t>(getpid());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, pidAtom, XCB_ATOM_CARDINAL, 32, 1,
                            &pid);
        xcb_map_window(c, window);
        at.window = window;
        at.target = xcb_generate_id(c);
        xcb_render_create_picture(c, at.target, window, windowFormat, 0, nullptr);
        at.side = kSide;
        at.blend = false;
        for (const xcb_render_color_t colour : kColours) {
            const xcb_pixmap_t pixmap = xcb_generate_id(c);
            xcb_create_pixmap(c, 32, pixmap, window, kSide, kSide);
            const xcb_render_picture_t picture = xcb_generate_id(c);
            xcb_render_create_picture(c, picture, pixmap, argb, 0, nullptr);
            const xcb_rectangle_t all = {0, 0, kSide, kSide};
            xcb_render_fill_rectangles(c, XCB_RENDER_PICT_OP_SRC, picture, colour, 1, &all);
            xcb_free_pixmap(c, pixmap);
            frames.push_back(picture);
        }
        Sync(c);
    }
    void TearDown() override {
        if (c) xcb_disconnect(c);
    }

    // The window's middle pixel as 0xRRGGBB, read on the test's connection.
    std::uint32_t Shown() {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, kSide / 2, kSide / 2, 1, 1, ~0u),
            nullptr);
        if (!image) return 0xdead;
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, xcb_get_image_data(image), 4);
        std::free(image);
        return pixel & 0xffffff;
    }
    static std::uint32_t Rgb(int frame) {
        const xcb_render_color_t& c = kColours[static_cast<std::size_t>(frame)];
        return static_cast<std::uint32_t>((c.red >> 8) << 16 | (c.green >> 8) << 8 | c.blue >> 8);
    }

    static constexpr std::array<xcb_render_color_t, 3> kColours = {{
        {0xff00, 0x0000, 0x0000, 0xffff},
        {0x0000, 0xff00, 0x0000, 0xffff},
        {0x0000, 0x0000, 0xff00, 0xffff},
    }};
    xcb_connection_t* c = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t pidAtom = 0;
    X11IconPlacement at;
    std::vector<xcb_render_picture_t> frames;
};

TEST_F(X11Frames, TurnFromTheirOwnConnectionAndStopForGood) {
    std::unique_ptr<X11IconAnimation> animation = X11IconAnimation::Connect(window, pidAtom);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->Stop(), -1) << "not running";

    // The first frame at once, then the others in turn.
    animation->Start(at, frames, 1);
    std::this_thread::sleep_for(40ms);
    EXPECT_EQ(Shown(), Rgb(1));
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 12; ++i) {
        seen.insert(Shown());
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(seen.size(), 3u) << "every frame shows within 600 ms";

    // Stopped: the frame it names is the one shown, and it stays.
    const int last = animation->Stop();
    ASSERT_GE(last, 0);
    EXPECT_EQ(Shown(), Rgb(last));
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(Shown(), Rgb(last)) << "a frame was drawn after the stop";

    // An exposed window gets its frame back at once, not at the next turn.
    animation->Start(at, frames, last);
    std::this_thread::sleep_for(20ms);
    const std::uint32_t black = 0;
    xcb_change_window_attributes(c, window, XCB_CW_BACK_PIXEL, &black);
    xcb_clear_area(c, 0, window, 0, 0, 0, 0);
    Sync(c);
    animation->Redraw();
    std::this_thread::sleep_for(20ms);
    EXPECT_NE(Shown(), 0u);

    // Gone with the window: stopped first, then everything it drew with freed; the animation's
    // connection closes without an error to read.
    animation->Stop();
    for (xcb_render_picture_t picture : frames) xcb_render_free_picture(c, picture);
    xcb_render_free_picture(c, at.target);
    xcb_destroy_window(c, window);
    Sync(c);
    animation.reset();
    EXPECT_EQ(xcb_connection_has_error(c), 0);
}

TEST_F(X11Frames, AreNotTurnedInAWindowOfAnotherProgram) {
    // Another process's pid on the window: the connection is not taken for ours.
    const std::uint32_t other = static_cast<std::uint32_t>(getpid()) + 1;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, pidAtom, XCB_ATOM_CARDINAL, 32, 1,
                        &other);
    Sync(c);
    EXPECT_EQ(X11IconAnimation::Connect(window, pidAtom), nullptr);
    xcb_delete_property(c, window, pidAtom);
    Sync(c);
    EXPECT_EQ(X11IconAnimation::Connect(window, pidAtom), nullptr);
}

}  // namespace
}  // namespace kestrova

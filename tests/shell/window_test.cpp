// The real window under a virtual X server with a window manager: start,
// open a collection and quit with keys and clicks sent to the window, and
// closing the window as Quit, and the picture an idle program still owes.
// Skipped when Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "shell_fixture.h"
#include "support/desktop.h"

using namespace shelltest;

class RealWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const std::string missing = dt::missing_tools(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(desktop.start()) << "the virtual X server did not start";
    }
    dt::Program start_hoardix(const std::string &dir) {
        return dt::start(th::hoardix_bin(), dir, desktop.name);
    }
    dt::Desktop desktop;
};

TEST_F(RealWindow, OpenAndQuitWithKeysAndClicks) {
    const std::string dir = make_progdir();
    dt::Program p = start_hoardix(dir);
    ASSERT_FALSE(p.window.empty()) << p.err();

    dt::point_at(p, 320, 300);
    dt::press(p, "Return");    // the logo
    dt::click_at(p, 80, 40);   // File
    dt::press(p, "o");         // Open: the chooser
    dt::press(p, "Return");    // COINS, the first file
    dt::click_at(p, 80, 40);   // File again
    dt::click_at(p, 100, 174); // Save As
    dt::type_text(p, "COPY");
    dt::press(p, "Return");    // the name
    dt::press(p, "Return");    // the "Saved to Disk" message
    dt::click_at(p, 100, 194); // Quit Hoardix!

    EXPECT_EQ(p.wait(), 0) << p.err();
    EXPECT_EQ(p.out(), kExitBanner);
    EXPECT_EQ(th::read_file(dir + "/COPY.ZDB"), fixture("COINS.ZDB"));
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB"));
}

TEST_F(RealWindow, ClosingTheWindowQuits) {
    // Once in the main loop and once with the File menu open.
    for (const bool menu_open : {false, true}) {
        const std::string dir = make_progdir(menu_open ? "menu" : "main");
        dt::Program p = start_hoardix(dir);
        ASSERT_FALSE(p.window.empty()) << p.err();
        dt::point_at(p, 320, 300);
        dt::press(p, "Return");
        if (menu_open)
            dt::press(p, "f");
        ASSERT_TRUE(dt::send_close(p));
        EXPECT_EQ(p.wait(), 0) << p.err();
        EXPECT_EQ(p.out(), kExitBanner);
    }
}

TEST_F(RealWindow, ClosingWithUnsavedChangesAsksFirst) {
    const std::string dir = make_progdir();
    dt::Program p = start_hoardix(dir);
    ASSERT_FALSE(p.window.empty()) << p.err();
    dt::point_at(p, 320, 300);
    dt::press(p, "Return");
    dt::press(p, "f");
    dt::press(p, "o");
    dt::press(p, "Return"); // COINS
    dt::press(p, "v");
    dt::press(p, "e");
    dt::type_text(p, "Cent");
    dt::press(p, "Return");
    dt::press(p, "Escape"); // the editor
    dt::press(p, "Escape"); // the browser
    // The question comes; closing again answers No and the program goes on:
    // the File menu then saves.
    ASSERT_TRUE(dt::send_close(p));
    dt::pace(p);
    ASSERT_TRUE(dt::send_close(p));
    dt::pace(p);
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB"));
    dt::press(p, "f");
    dt::press(p, "s");
    dt::press(p, "Escape");
    // Nothing is unsaved now: a close ends the program at once.
    ASSERT_TRUE(dt::send_close(p));
    EXPECT_EQ(p.wait(), 0) << p.err();
    EXPECT_EQ(p.out(), kExitBanner);
    std::string changed = fixture("COINS.ZDB");
    changed.replace(changed.find("Penny"), 5, "Cent");
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), changed);
}

// arrange writes each file when the user saves it, so closing its window
// ends it at once, also deep inside the type editor, as EXIT would.
TEST_F(RealWindow, ClosingArrangeEndsItFromTheTypeEditor) {
    const std::string dir = th::scratch_dir("arrange");
    th::copy_fixture("arrange/basic", dir);
    const std::string before = th::read_file(dir + "/FIELDS.00A");
    dt::Program p = dt::start(th::arrange_bin(), dir, desktop.name);
    ASSERT_FALSE(p.window.empty()) << p.err();
    dt::point_at(p, 320, 300);
    dt::press(p, "Return"); // the logo
    dt::press(p, "t");      // the type editor's menu
    ASSERT_TRUE(dt::send_close(p));
    EXPECT_EQ(p.wait(), 0) << p.err();
    EXPECT_EQ(th::read_file(dir + "/FIELDS.00A"), before);
}

// An idle program sleeps until the next event, yet a picture held back for
// the next display frame still comes: after a quick run of pointer moves
// and nothing more, the program's arrow shows where the last move left the
// pointer.
TEST_F(RealWindow, TheLastPointerMoveShowsOnceTheProgramIsIdle) {
    const std::string dir = make_progdir("pointer");
    dt::Program p = start_hoardix(dir);
    ASSERT_FALSE(p.window.empty()) << p.err();
    dt::point_at(p, 320, 300);
    dt::press(p, "Return"); // the logo
    dt::point_at(p, 100, 420);
    // Where the pointer is on the X screen: the tip of the arrow.
    auto pointer = [&](int &x, int &y) {
        const std::string at = dt::xdotool(p.display, "getmouselocation");
        return std::sscanf(at.c_str(), "x:%d y:%d", &x, &y) == 2;
    };
    int x0 = 0, y0 = 0;
    ASSERT_TRUE(pointer(x0, y0));
    const dt::Geometry g = dt::geometry(p);
    const double scale = std::min(g.width / 640.0, g.height / 480.0);
    ASSERT_GT(scale, 0);
    // 20 moves of 10 screen pixels to the right, a few milliseconds apart:
    // several fall within one display frame.
    const int step = static_cast<int>(10 * scale + 0.5);
    std::string moves;
    for (int i = 0; i < 20; ++i)
        moves += " mousemove_relative " + std::to_string(step) + " 0 sleep 0.004";
    dt::xdotool(p.display, moves.substr(1));
    dt::pace(p);
    int x1 = 0, y1 = 0;
    ASSERT_TRUE(pointer(x1, y1));
    ASSERT_EQ(x1, x0 + 20 * step);

    const dt::Picture pic = dt::grab(desktop.name);
    ASSERT_FALSE(pic.empty());
    // The arrow's white body two pixels right of its tip and five below, on
    // the main screen's grey background: there now, gone from the start.
    auto body = [&](int x, int y) {
        return pic.at(x + static_cast<int>(2.5 * scale), y + static_cast<int>(5.5 * scale));
    };
    EXPECT_EQ(body(x1, y1), 0xFFFFFFu);
    EXPECT_EQ(body(x0, y0), 0xAAAAAAu);
    ASSERT_TRUE(dt::send_close(p));
    EXPECT_EQ(p.wait(), 0) << p.err();
}

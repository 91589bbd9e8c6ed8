// The real window under a virtual X server with a window manager: start,
// open a collection and quit with keys and clicks sent to the window, and
// closing the window as Quit. Skipped when Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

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

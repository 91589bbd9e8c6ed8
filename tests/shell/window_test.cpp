// The real window under a virtual X server with a window manager: start,
// open a collection and quit with keys and clicks sent to the window, and
// closing the window as Quit. Skipped when Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "shell_fixture.h"
#include "support/desktop.h"

using namespace shelltest;

namespace {

// The colour the X screen shows at (x, y) of the program's screen, which
// fills the window with its aspect kept, centred.
std::uint32_t shown_at(const dt::Picture &pic, const dt::Geometry &g, double x, double y) {
    const double s = std::min(g.width / 640.0, g.height / 480.0);
    const int sx = static_cast<int>(g.x + (g.width - 640 * s) / 2 + x * s);
    const int sy = static_cast<int>(g.y + (g.height - 480 * s) / 2 + y * s);
    if (sx < 0 || sy < 0 || sx >= pic.width || sy >= pic.height)
        return 0xFFFFFFFFu;
    return pic.at(sx, sy);
}

bool near(std::uint32_t c, std::uint32_t want) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((c >> shift) & 0xFF) -
                     static_cast<int>((want >> shift) & 0xFF)) > 0x30)
            return false;
    return c != 0xFFFFFFFFu;
}

// True when the program's arrow is drawn with its tip at (x, y): on rows 3
// to 8 below the tip, the black outline at the tip's column and the white
// body beside it.
bool arrow_at(const dt::Picture &pic, const dt::Geometry &g, int x, int y) {
    for (int k = 3; k <= 8; ++k)
        if (!near(shown_at(pic, g, x + 0.5, y + k + 0.5), 0x000000) ||
            !near(shown_at(pic, g, x + k / 2 + 0.5, y + k + 0.5), 0xFFFFFF))
            return false;
    return true;
}

// Pictures of the screen until one passes the test, for at most about
// fifteen seconds (a loaded machine may take its time to show a change);
// the last one taken, saved to save_as when given.
dt::Picture grab_until(const dt::Program &p, const std::function<bool(const dt::Picture &)> &ok,
                       const std::string &save_as = "") {
    dt::Picture pic;
    for (int i = 0; i < 60; ++i) {
        pic = dt::grab(p.display, save_as);
        if (pic.empty() || ok(pic))
            break;
        dt::pace(p);
    }
    return pic;
}

// The unsaved-changes question's white window with its grey Yes button.
bool shows_question(const dt::Picture &pic, const dt::Geometry &g) {
    return near(shown_at(pic, g, 470, 300), 0xFFFFFF) && near(shown_at(pic, g, 350, 256), 0xAAAAAA);
}

// Points at (x, y), where the program's own picture has neither the
// arrow's black nor its white, and finds the arrow drawn there in a picture
// of the screen; once the pointer has moved on, it is gone from there.
void expect_pointer(const dt::Program &p, int x, int y, const std::string &where) {
    SCOPED_TRACE(where);
    dt::point_at(p, x, y);
    const dt::Geometry g = dt::geometry(p);
    static int taken = 0;
    const std::string file = p.dir + "-pointer-" + std::to_string(++taken) + ".png";
    const auto drawn = [&](const dt::Picture &pic) { return arrow_at(pic, g, x, y); };
    const dt::Picture there = grab_until(p, drawn, file);
    ASSERT_FALSE(there.empty()) << "no picture of the screen";
    EXPECT_TRUE(drawn(there)) << "no pointer drawn " << where << " (" << file << ")";
    dt::point_at(p, x + 40, y + 30);
    const dt::Picture away = grab_until(p, [&](const dt::Picture &pic) { return !drawn(pic); });
    EXPECT_FALSE(drawn(away)) << "the program's picture looks like the arrow";
}

} // namespace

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
    const dt::Geometry g = dt::geometry(p);
    const auto asking = [&](const dt::Picture &pic) { return shows_question(pic, g); };
    ASSERT_TRUE(dt::send_close(p));
    ASSERT_TRUE(asking(grab_until(p, asking))) << "no question";
    ASSERT_TRUE(dt::send_close(p));
    ASSERT_FALSE(asking(grab_until(p, [&](const dt::Picture &pic) { return !asking(pic); })));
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

// The pointer shows in the main loop after every menu and dialog of the
// menu bar, the About box and the unsaved-changes question, and inside the
// menus' windows: the program draws its own arrow over the picture.
TEST_F(RealWindow, ThePointerShowsInAndAfterEveryMenuAndDialog) {
    if (!dt::on_path("import"))
        GTEST_SKIP() << "no import to take pictures of the screen";
    const std::string dir = make_progdir();
    dt::Program p = start_hoardix(dir);
    ASSERT_FALSE(p.window.empty()) << p.err();
    dt::point_at(p, 320, 300);
    dt::press(p, "Return"); // the logo
    // A grey spot of the main screen, between the file box and the totals.
    const int mx = 400, my = 150;
    expect_pointer(p, mx, my, "in the main loop");

    dt::press(p, "f");
    expect_pointer(p, 100, 75, "on the File menu's title bar");
    dt::press(p, "Escape");
    expect_pointer(p, mx, my, "after the File menu");

    dt::press(p, "f");
    dt::press(p, "a");
    expect_pointer(p, 433, 292, "on the About box's OK button");
    dt::press(p, "Return");
    dt::press(p, "Escape");
    expect_pointer(p, mx, my, "after the About box");

    // A change, then Open asks the question.
    dt::press(p, "f");
    dt::press(p, "o");
    dt::press(p, "Return"); // COINS
    dt::press(p, "v");
    dt::press(p, "e");
    dt::type_text(p, "Cent");
    dt::press(p, "Return");
    dt::press(p, "Escape");
    dt::press(p, "Escape");
    expect_pointer(p, mx, my, "after View/Edit and the record editor");
    dt::press(p, "f");
    dt::press(p, "o");
    expect_pointer(p, 345, 244, "on the question's Yes button");
    dt::press(p, "n"); // the File menu closes too
    expect_pointer(p, mx, my, "after the question");

    const struct {
        const char *key;
        int x, y; // a spot on the menu window's title bar
        const char *menu;
    } menus[] = {
        {"s", 300, 75, "Search"},
        {"p", 260, 75, "Print"},
        {"u", 360, 75, "Utilities"},
    };
    for (const auto &m : menus) {
        dt::press(p, m.key);
        expect_pointer(p, m.x, m.y, std::string("on the ") + m.menu + " window's title bar");
        dt::press(p, "Escape");
        expect_pointer(p, mx, my, std::string("after the ") + m.menu + " menu");
    }

    dt::press(p, "f");
    dt::press(p, "s");
    dt::press(p, "q");
    EXPECT_EQ(p.wait(), 0) << p.err();
}

TEST_F(RealWindow, ThePointerShowsAfterArrangesWindows) {
    if (!dt::on_path("import"))
        GTEST_SKIP() << "no import to take pictures of the screen";
    const std::string dir = th::scratch_dir("arrange");
    th::copy_fixture("arrange/basic", dir);
    dt::Program p = dt::start(th::arrange_bin(), dir, desktop.name);
    ASSERT_FALSE(p.window.empty()) << p.err();
    dt::point_at(p, 320, 300);
    dt::press(p, "Return"); // the logo
    const int mx = 400, my = 300;
    expect_pointer(p, mx, my, "in the main loop");

    dt::press(p, "s");
    expect_pointer(p, 500, 320, "in Sort's file chooser");
    dt::click_at(p, 240, 315); // its close box
    expect_pointer(p, mx, my, "after Sort's file chooser");

    dt::press(p, "s");
    dt::press(p, "Return"); // COINS: the list of fields
    expect_pointer(p, 220, 350, "in the list of fields");
    dt::press(p, "Return"); // sorted by the first
    expect_pointer(p, mx, my, "after a sort");

    dt::press(p, "t");
    expect_pointer(p, mx, my, "in the type editor");
    dt::press(p, "e");
    dt::press(p, "Return");    // the first type
    dt::click_at(p, 237, 410); // its pick list
    dt::click_at(p, 230, 310); // done: the type is written
    dt::press(p, "x");
    expect_pointer(p, mx, my, "after the type window and the pick-list editor");

    dt::press(p, "x");
    EXPECT_EQ(p.wait(), 0) << p.err();
}

// A close inside the search dialog: without unsaved changes the program
// ends as Quit does; with them the question comes at once over the dialog,
// No goes back into the dialog with the screen as it was, Yes saves and
// ends.
TEST_F(RealWindow, ClosingInsideTheSearchDialog) {
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "with unsaved changes" : "without changes");
        const std::string dir = make_progdir(changed ? "changed" : "unchanged");
        dt::Program p = start_hoardix(dir);
        ASSERT_FALSE(p.window.empty()) << p.err();
        dt::point_at(p, 320, 300);
        dt::press(p, "Return");
        dt::press(p, "f");
        dt::press(p, "o");
        dt::press(p, "Return"); // COINS
        if (changed) {
            dt::press(p, "v");
            dt::press(p, "e");
            dt::type_text(p, "Cent");
            dt::press(p, "Return");
            dt::press(p, "Escape");
            dt::press(p, "Escape");
        }
        dt::press(p, "s");
        dt::point_at(p, 600, 470);
        if (!changed) {
            ASSERT_TRUE(dt::send_close(p));
            EXPECT_EQ(p.wait(), 0) << p.err();
            EXPECT_EQ(p.out(), kExitBanner);
            EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB"));
            continue;
        }
        const dt::Geometry g = dt::geometry(p);
        const dt::Picture before = dt::grab(p.display, dir + "-before.png");
        const auto asking = [&](const dt::Picture &pic) { return shows_question(pic, g); };
        ASSERT_TRUE(dt::send_close(p));
        const dt::Picture asked = grab_until(p, asking, dir + "-asked.png");
        // The question's white window with its grey Yes button, over the
        // search window (white) and the totals' panel (grey); the search
        // window's title bar stays.
        EXPECT_TRUE(near(shown_at(before, g, 350, 256), 0xFFFFFF));
        EXPECT_TRUE(near(shown_at(before, g, 470, 300), 0xAAAAAA));
        EXPECT_TRUE(asking(asked)) << "the question comes at once";
        EXPECT_TRUE(near(shown_at(asked, g, 300, 80), 0x555555)) << "the search window stays";
        dt::press(p, "n");
        const dt::Picture after = grab_until(
            p, [&](const dt::Picture &pic) { return pic.rgb == before.rgb; }, dir + "-after.png");
        EXPECT_EQ(after.rgb, before.rgb) << "No puts back the screen the question covered";
        // Still in the search dialog: Escape leaves it for the main screen.
        dt::press(p, "Escape");
        const auto gone = [&](const dt::Picture &pic) {
            return !near(shown_at(pic, g, 300, 80), 0x555555);
        };
        EXPECT_TRUE(gone(grab_until(p, gone, dir + "-left.png"))) << "the search window is gone";
        dt::press(p, "s");
        ASSERT_TRUE(dt::send_close(p));
        ASSERT_TRUE(asking(grab_until(p, asking)));
        dt::press(p, "y");
        EXPECT_EQ(p.wait(), 0) << p.err();
        EXPECT_EQ(p.out(), kExitBanner);
        std::string cent = fixture("COINS.ZDB");
        cent.replace(cent.find("Penny"), 5, "Cent");
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), cent);
    }
}

// A close in a dialog loop that never looks for it ends the program at once.
TEST_F(RealWindow, ClosingInsideOtherDialogsQuits) {
    const struct {
        const char *where;
        std::vector<std::string> keys;
    } cases[] = {
        {"the list box", {"f", "o", "Down"}},
        {"the message box", {"f", "o", "Return", "f", "v", "C", "O", "P", "Y", "Return"}},
        {"the Print menu", {"f", "o", "Return", "p"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        const std::string dir = make_progdir(c.where);
        dt::Program p = start_hoardix(dir);
        ASSERT_FALSE(p.window.empty()) << p.err();
        dt::point_at(p, 320, 300);
        dt::press(p, "Return");
        for (const std::string &k : c.keys)
            dt::press(p, k);
        ASSERT_TRUE(dt::send_close(p));
        EXPECT_EQ(p.wait(), 0) << p.err();
        EXPECT_EQ(p.out(), kExitBanner);
    }
}

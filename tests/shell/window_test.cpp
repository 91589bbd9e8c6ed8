// The real window under a virtual X server with a window manager: start,
// open a collection and quit with keys and clicks sent to the window, and
// closing the window as Quit, and the picture an idle program still owes.
// Skipped when Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/fonts.h"

#include "shell_fixture.h"
#include "support/desktop.h"

using namespace shelltest;

namespace {

using dt::near;
using dt::shown_at;

// True when the program's arrow is drawn with its tip at (x, y): on rows 3
// to 8 below the tip, the black outline at the tip's column and the white
// body beside it.
bool arrow_at(const dt::Picture &pic, const dt::Geometry &g, int x, int y) {
    for (int k = 3; k <= 8; ++k) {
        const int body = x + k / 2; // a column of the white body on row k
        if (!near(shown_at(pic, g, x + 0.5, y + k + 0.5), 0x000000) ||
            !near(shown_at(pic, g, body + 0.5, y + k + 0.5), 0xFFFFFF))
            return false;
    }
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

class RealWindow : public dt::DesktopTest {
  protected:
    dt::Program start_hoardix(const std::string &dir) {
        return dt::start(th::hoardix_bin(), dir, desktop.name);
    }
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
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), coins_with_cent());
}

// A close while a field of the editor is being typed into: the question
// comes over the editor, and Yes saves the text on the panel with the
// record, though Enter never ended the entry.
TEST_F(RealWindow, ClosingWhileTypingInTheEditorSavesWhatIsTyped) {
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
    const dt::Geometry g = dt::geometry(p);
    const auto asking = [&](const dt::Picture &pic) { return shows_question(pic, g); };
    ASSERT_TRUE(dt::send_close(p));
    ASSERT_TRUE(asking(grab_until(p, asking, dir + "-asked.png"))) << "no question";
    dt::press(p, "y");
    EXPECT_EQ(p.wait(), 0) << p.err();
    EXPECT_EQ(p.out(), kExitBanner);
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), coins_with_cent());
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
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), coins_with_cent());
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

namespace {

// The standard palette of the screen.
constexpr std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colour of the screen pixel (x, y) as the window presents it: the
// picture at the pixel's centre, as the nearest colour of the palette.
int shown_colour(const dt::Picture &pic, const dt::Geometry &box, int x, int y) {
    const int px = box.x + static_cast<int>((x + 0.5) * box.width / 640);
    const int py = box.y + static_cast<int>((y + 0.5) * box.height / 480);
    const std::uint32_t c = pic.at(px, py);
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < 16; ++i) {
        const long dr = static_cast<long>((c >> 16) & 255) - ((kPalette[i] >> 16) & 255);
        const long dg = static_cast<long>((c >> 8) & 255) - ((kPalette[i] >> 8) & 255);
        const long db = static_cast<long>(c & 255) - (kPalette[i] & 255);
        const long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

// The share of the screen's pixels (outside the box at the bottom right
// where the pointer rests) that the window shows in their own colour.
double share_shown(const dt::Picture &pic, const dt::Geometry &box, const th::Snapshot &screen) {
    long same = 0, all = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (x >= 620 && y >= 460)
                continue;
            ++all;
            same += shown_colour(pic, box, x, y) == screen.at(x, y) ? 1 : 0;
        }
    return static_cast<double>(same) / static_cast<double>(all);
}

} // namespace

// A window resized to a size that is no whole multiple of the screen, and
// full screen, show the whole picture as large as fits with its shape
// kept; every screen pixel shows in its own colour, and clicks land where
// they are aimed.
TEST_F(RealWindow, ThePictureFillsTheWindowAtAnySize) {
    // A desktop as large as a common screen.
    dt::Desktop large;
    ASSERT_TRUE(large.start(1920, 1080));
    const std::string dir = make_progdir();
    // The main screen as it is drawn.
    const std::string ref = snap_file(dir, "main.png");
    ASSERT_EQ(run(dir, kLogo + "snap " + ref + "\n").status, 3);
    th::Snapshot screen;
    ASSERT_TRUE(th::read_snapshot(ref, screen));

    dt::Program p = dt::start(th::hoardix_bin(), dir, large.name);
    ASSERT_FALSE(p.window.empty()) << p.err();
    dt::press(p, "Return"); // the logo
    dt::point_at(p, 635, 475);

    struct Size {
        const char *how;
        int width, height; // the window's inside
        int shown_w, shown_h;
    };
    for (const Size &size :
         {Size{"resized", 900, 700, 900, 675}, Size{"full screen", 1920, 1080, 1440, 1080},
          Size{"back from full screen", 900, 700, 900, 675}}) {
        SCOPED_TRACE(size.how);
        dt::Geometry g;
        if (std::string(size.how) == "resized") {
            dt::resize(p, size.width, size.height);
            g = dt::wait_for_size(p, size.width, size.height);
        } else {
            dt::press(p, "alt+Return");
            g = dt::wait_for_size(p, size.width, size.height, 15);
            // On a loaded machine the key can go astray: with the window
            // still as it was, the switch is asked for once more.
            if (g.width != size.width || g.height != size.height) {
                std::fprintf(stderr, "%s: the window is %dx%d after 15 s; %s", size.how, g.width,
                             g.height, dt::window_state(p).c_str());
                dt::press(p, "alt+Return");
                g = dt::wait_for_size(p, size.width, size.height);
            }
        }
        ASSERT_EQ(g.width, size.width);
        ASSERT_EQ(g.height, size.height);
        dt::point_at(p, 635, 475);
        // The picture at the new size follows the window's change; on a
        // loaded machine it may come a moment after the program settled.
        const auto shown_whole = [&](const dt::Picture &pic) {
            const dt::Geometry b = dt::presented_box(pic, g);
            return b.width == size.shown_w && b.height == size.shown_h &&
                   share_shown(pic, b, screen) >= 0.99;
        };
        const dt::Picture pic =
            grab_until(p, shown_whole, snap_file(dir, std::to_string(size.width) + ".png"));
        ASSERT_FALSE(pic.empty());
        const dt::Geometry box = dt::presented_box(pic, g);
        EXPECT_EQ(box.width, size.shown_w);
        EXPECT_EQ(box.height, size.shown_h);
        EXPECT_EQ(box.x, g.x + (size.width - size.shown_w) / 2);
        EXPECT_EQ(box.y, g.y + (size.height - size.shown_h) / 2);
        EXPECT_GE(share_shown(pic, box, screen), 0.99);
    }
    // Clicks land on the buttons: File, then Quit Hoardix!.
    dt::click_at(p, 80, 40);
    dt::click_at(p, 100, 194);
    EXPECT_EQ(p.wait(), 0) << p.err();
    EXPECT_EQ(p.out(), kExitBanner);
}

// Letters beyond ASCII typed in the window on the user's layout reach the record as their code
// page 850 characters: the file holds those bytes, and the card shows the
// font's glyphs for them.
TEST_F(RealWindow, TypedLettersBeyondAsciiAreStoredAndShown) {
    // A Swiss keyboard has keys of their own for both letters.
    if (!dt::keyboard_layout(desktop.name, "ch"))
        GTEST_SKIP() << "setxkbmap cannot switch the layout";
    const std::string dir = make_progdir();
    dt::Program p = start_hoardix(dir);
    ASSERT_FALSE(p.window.empty()) << p.err();
    dt::point_at(p, 635, 475);
    dt::press(p, "Return"); // the logo
    dt::press(p, "f");
    dt::press(p, "o");
    dt::press(p, "Return"); // COINS
    dt::press(p, "v");
    dt::press(p, "e");
    dt::press(p, "Down"); // the description
    dt::type_text(p, "M\xC3\xBCnze Fran\xC3\xA7"
                     "aise");
    dt::press(p, "Return");
    dt::press(p, "Escape"); // the editor: the record shows in blue
    const dt::Picture pic = dt::grab(desktop.name, snap_file(dir, "card.png"));
    ASSERT_FALSE(pic.empty());
    const dt::Geometry box = dt::presented_box(pic, dt::geometry(p));
    const std::string typed = "M\x81nze Fran\x87"
                              "aise";
    int wrong = 0;
    for (std::size_t k = 0; k < typed.size(); ++k)
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const bool ink =
                    plat::font8x8[static_cast<unsigned char>(typed[k])][row] & (0x80 >> col);
                const int x = 180 + 8 * static_cast<int>(k) + col, y = 160 + row;
                wrong += (shown_colour(pic, box, x, y) == 1) != ink ? 1 : 0;
            }
    EXPECT_EQ(wrong, 0);
    dt::press(p, "Escape"); // the browser
    dt::press(p, "f");
    dt::press(p, "s");
    dt::press(p, "Escape");
    ASSERT_TRUE(dt::send_close(p));
    EXPECT_EQ(p.wait(), 0) << p.err();
    std::string changed = fixture("COINS.ZDB");
    changed.replace(changed.find("Indian Head"), 11, typed);
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), changed);
}

// The wheel in the list box steps the selection as the arrow keys do; in
// the File menu, which has no wheel, it changes nothing.
TEST_F(RealWindow, TheWheelScrollsTheListBox) {
    const std::string dir = make_progdir();
    dt::Program p = start_hoardix(dir);
    ASSERT_FALSE(p.window.empty()) << p.err();
    dt::point_at(p, 320, 300);
    dt::press(p, "Return"); // the logo
    dt::press(p, "f");
    dt::wheel(p, 100, 120, true, 2); // over the menu: Open stays chosen
    dt::press(p, "Return");          // Open: the chooser
    dt::click_at(p, 345, 150);       // its list: COINS, OTHER
    dt::wheel(p, 330, 190, true, 3); // down to OTHER, and no further
    dt::wheel(p, 330, 190, false);   // up to COINS
    dt::wheel(p, 330, 190, true);    // down to OTHER
    dt::press(p, "Return");          // the list
    dt::press(p, "Return");          // the chooser: OTHER opens
    dt::press(p, "f");
    dt::press(p, "v"); // Save As
    dt::type_text(p, "COPY");
    dt::press(p, "Return");
    dt::press(p, "Return"); // "Saved to Disk"
    ASSERT_TRUE(dt::send_close(p));
    EXPECT_EQ(p.wait(), 0) << p.err();
    EXPECT_EQ(th::read_file(dir + "/COPY.ZDB"), fixture("OTHER.ZDB"));
}

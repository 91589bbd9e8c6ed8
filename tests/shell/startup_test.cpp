// Start-up of the main program: its failure exits, the main screen, and what
// the main loop does before any collection is open.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "shell/help.h"
#include "shell_fixture.h"

using namespace shelltest;
using namespace hoardix;

// The script's snapshot line doubles as a tripwire. If the program got as far as the logo, the
// picture would exist, so its absence proves that the screen check ends the run first.
TEST(Startup, LowScreenEndsWithStatus2BeforeTheLogo) {
    const std::string dir = make_progdir();
    // The snapshot would be taken at the logo's wait for a key.
    const auto r = run(dir, "snap " + snap_file(dir, "logo.png") + "\nkey Enter\n",
                       {{"HOARDIX_SCREEN", "640x350"}});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "Hoardix! requires 640x480x16 VGA to run...\n");
    EXPECT_FALSE(th::file_exists(snap_file(dir, "logo.png")));
}

// The counterpart of the low-screen test: here the snapshot must exist, because the missing mouse
// is only reported once the logo has been shown and Enter pressed.
TEST(Startup, NoMouseEndsWithStatus1AfterTheLogo) {
    const std::string dir = make_progdir();
    const auto r = run(dir, "snap " + snap_file(dir, "logo.png") + "\nkey Enter\n",
                       {{"HOARDIX_MOUSE", "none"}});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "Mouse must be installed to run Hoardix!\n");
    th::Snapshot logo;
    ASSERT_TRUE(th::read_snapshot(snap_file(dir, "logo.png"), logo));
    EXPECT_EQ(logo.at(3, 3), 11) << "the logo's light cyan background";
}

// Takes the picture in the main loop before any key opens a menu, then checks it twice: as a whole
// against the golden, and at chosen spots that still hold if the golden is ever regenerated from a
// faulty screen.
TEST(Startup, MainScreenMatchesTheGolden) {
    const std::string dir = make_progdir();
    const std::string snap = snap_file(dir, "main.png");
    const auto r = run(dir, kLogo + "snap " + snap + "\n" + kQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::compare_golden(snap, "shell_main.png"), "");

    // What the picture must show, whatever the golden holds.
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    struct Probe {
        const char *what;
        int x, y, w, h, colour;
    };
    // A 1 by 1 box pins one exact pixel. A larger one passes when any pixel in it has the colour,
    // so text is found without knowing its glyphs. Text widths are 8 pixels a character: "No
    // Database" has 11 characters, hence 8 * 11 = 88.
    const Probe probes[] = {
        {"background", 5, 5, 1, 1, 7},
        {"inner frame", 300, 20, 1, 1, 0},
        {"hot letter F", 62, 40, 8, 8, 12},
        {"hot letter V", 165, 40, 8, 8, 12},
        {"hot letter U", 527, 40, 8, 8, 12},
        {"title", 170, 9, 8 * 44, 8, 0},
        {"record card", 250, 145, 1, 1, 15},
        {"ruled line of the card", 250, 135, 1, 1, 9},
        {"comment strip", 500, 385, 1, 1, 15},
        {"punched hole", 177, 195, 1, 1, 0},
        {"legal pad", 560, 305, 1, 1, 14},
        {"pad's red rule", 560, 225, 1, 1, 4},
        {"pad's binding", 503, 203, 1, 1, 9},
        {"pad's turned-up corner", 604, 370, 1, 1, 4},
        {"type name No Database", 40, 93, 8 * 11, 8, 15},
        {"thumb outline", 621, 418, 1, 1, 0},
        {"HELP ? label", 545, 87, 60, 8, 0},
    };
    for (const Probe &p : probes)
        EXPECT_TRUE(box_has(s, p.x, p.y, p.w, p.h, p.colour)) << p.what;
}

TEST(MainLoop, OtherMenusWaitForACollection) {
    // Neither their keys, in either case, nor clicks on their buttons press
    // them; a click on the File button's outline opens nothing.
    const std::string dir = make_progdir();
    const std::string snap = snap_file(dir, "after.png");
    // The first four clicks step 120 pixels at a time from File's x of 80 (200, 320, 440, 560),
    // one for each other button. The last three touch File's right, left and top edges.
    const std::string script = kLogo +
                               "key v\nkey S\nkey p\nkey U\nkey s\n"
                               "click 200 40\nclick 320 40\nclick 440 40\nclick 560 40\n"
                               "click 130 40\nclick 30 40\nclick 80 25\n"
                               "snap " +
                               snap + "\n" + kQuit;
    // F and Q must still reach the main loop for status 0; a menu left open by an earlier step
    // would receive them instead.
    const auto r = run(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::compare_golden(snap, "shell_main.png"), "");
}

TEST(MainLoop, KeyAndClickOpenTheFileMenuAndClosingRestoresTheScreen) {
    const std::string dir = make_progdir();
    const std::string by_key = snap_file(dir, "key.png"), by_click = snap_file(dir, "click.png"),
                      closed = snap_file(dir, "closed.png");
    const std::string script = kLogo + "key f\nsnap " + by_key +
                               "\nkey Esc\n"
                               "click 80 40\nsnap " +
                               by_click +
                               "\n"
                               // The menu window's close box.
                               "click 45 85\nsnap " +
                               closed + "\n" + kQuit;
    const auto r = run(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    // Both pictures must pass the same probes, so the menu looks alike whether a key or a click
    // opened it.
    for (const std::string &path : {by_key, by_click}) {
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(path, s));
        EXPECT_EQ(s.at(60, 90), 8) << path << ": the menu's title bar";
        EXPECT_TRUE(box_has(s, 40, 110, 8, 8, 12)) << path << ": hot letter of Open";
        // Colour 8 marks the selected row and 15 an unselected one. New's probe lies 20 pixels
        // below Open's, at the same x.
        EXPECT_EQ(s.at(38, 108), 8) << path << ": Open selected";
        EXPECT_EQ(s.at(38, 128), 15) << path << ": New not selected";
        // This box lies two pixels right and two down from (62, 40), where the main screen's
        // probes look for the unpressed letter F.
        EXPECT_TRUE(box_has(s, 64, 42, 8, 8, 12)) << path << ": the File label pressed";
    }
    EXPECT_EQ(th::compare_golden(closed, "shell_main.png"), "");
}

TEST(MainLoop, QuestionMarkAndHelpButtonOpenTheMainHelp) {
    const std::string dir = make_progdir();
    th::write_file(dir + "/MAIN.HLP", th::dos("Main help first line\n"));
    // Each step must end with a newline, since the snapshot command is appended straight after it.
    const struct {
        const char *how;
        std::string step;
    } cases[] = {{"key", "key ?\n"}, {"button", th::click(HELP_BUTTON)}};
    for (const auto &c : cases) {
        const std::string snap = snap_file(dir, std::string("help-") + c.how + ".png");
        // Esc has to close the help before the quit keys, which are meant for the main loop.
        const auto r = run(dir, kLogo + c.step + "snap " + snap + "\nkey Esc\n" + kQuit);
        ASSERT_EQ(r.status, 0) << c.how << ": " << r.err;
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(snap, s));
        EXPECT_EQ(s.at(80, 120), DARKGRAY) << c.how << ": the help window's title bar";
        // The box is as wide as the 20 characters of "Main help first line", one text row high.
        EXPECT_TRUE(box_has(s, HELP_TEXT_X, HELP_TEXT_Y, 8 * 20, 8, BLACK))
            << c.how << ": the first line of MAIN.HLP";
    }
}

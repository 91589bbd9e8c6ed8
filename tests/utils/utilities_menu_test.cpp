// The Utilities menu run headless: its keys and rows, the automatic backup
// switch and the backup it writes on the next load, and the printout header
// dialog with COLLNAME.DBS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scroll/windows.h"
#include "utils/utils.h"
#include "utils_fixture.h"

using namespace ut;
using namespace hoardix;

namespace {

// The second and third records are copies of the first, so they share its date, price and value
// and differ in type and description alone. The Penny has to stay first: the close test looks for
// it on the screen after the collection is opened.
std::vector<Rec> three_coins() {
    Rec a;
    a.type = "Penny";
    a.desc = "Indian Head";
    a.date = 1985;
    a.price = 2.5;
    a.value = 4;
    Rec b = a;
    b.type = "Nickel";
    b.desc = "Buffalo";
    Rec c = a;
    c.type = "Dime";
    c.desc = "Mercury";
    return {a, b, c};
}

// The Utilities menu entry at row y as the snapshot shows it: selected
// entries are white on dark grey; the hot letter (the first) is light red
// either way.
bool entry_selected(const th::Snapshot &s, int y, const std::string &label) {
    // The probe at x 328, two pixels left of the hot letter and two above the text's y, reads the
    // bar's background rather than a glyph. The hot letter is drawn at 330 and the rest of the
    // label one character of eight pixels further on, at 338, so the two colours are checked
    // apart.
    return s.at(328, y - 2) == DARKGRAY && text_shown(s, 338, y, label.substr(1), WHITE) &&
           text_shown(s, 330, y, label.substr(0, 1), LIGHTRED);
}
bool entry_plain(const th::Snapshot &s, int y, const std::string &label) {
    return s.at(328, y - 2) == WHITE && text_shown(s, 338, y, label.substr(1), BLACK);
}

// Where menu_window centres its title between left and right.
int title_x(int left, int right, const std::string &title) {
    // Half of an eight-pixel character is 4, hence four pixels back for each letter. For
    // "Utilities" between 320 and 490 this gives 345 + 142 / 2 - 36 = 380.
    return left + 25 + (right - left - 28) / 2 - 4 * static_cast<int>(title.size());
}

// The steps must be empty or end with a newline, because the snap command is appended straight
// after them. The run stops at the snapshot with the menu as the steps left it.
th::Snapshot snap_after(const std::string &dir, const std::string &steps) {
    return snap_after_open(dir, "key U\n" + steps, "menu.png");
}

} // namespace

TEST(UtilitiesMenu, OpensWithTheFirstEntrySelected) {
    const std::string dir = make_progdir(three_coins());
    const th::Snapshot s = snap_after(dir, "");
    EXPECT_TRUE(text_shown(s, title_x(320, 490, "Utilities"), 80, "Utilities", WHITE));
    EXPECT_TRUE(entry_selected(s, 110, "Printout Header"));
    EXPECT_TRUE(entry_plain(s, 130, "Statistics"));
    EXPECT_TRUE(entry_plain(s, 150, "Auto Backup OFF"));
    EXPECT_TRUE(entry_plain(s, 170, "Copy/Cut/Paste"));
}

TEST(UtilitiesMenu, ArrowKeysWrapAround) {
    // Up from the first row must reach the last at y 170, and a further Down must come back to
    // 110. Two Downs give 110 + 2 * 20 = 150.
    const struct {
        const char *name;
        const char *keys;
        int selected_y;
        const char *label;
    } cases[] = {
        {"up from the first", "key Up\n", 170, "Copy/Cut/Paste"},
        {"down from the last", "key Up\nkey Down\n", 110, "Printout Header"},
        {"down twice", "key Down\nkey Down\n", 150, "Auto Backup OFF"},
    };
    for (const auto &c : cases) {
        const std::string dir = make_progdir(three_coins(), c.name);
        const th::Snapshot s = snap_after(dir, c.keys);
        EXPECT_TRUE(entry_selected(s, c.selected_y, c.label)) << c.name;
        // The first row is checked as plain only where the selection has moved off it, which shows
        // that the old highlight is removed and not just a new one drawn.
        if (c.selected_y != 110) {
            EXPECT_TRUE(entry_plain(s, 110, "Printout Header")) << c.name;
        }
    }
}

TEST(UtilitiesMenu, EscapeAndTheCloseBoxCloseItAndLeaveTheRecordShown) {
    const Rect close_box_of_menu = close_box(UTILS_WINDOW.left, UTILS_WINDOW.top);
    for (const std::string &close :
         {std::string("key Esc\n"), th::move(close_box_of_menu) + th::click(close_box_of_menu)}) {
        // The first letter tells the key script from the mouse script, which gives each run a
        // short directory tag of its own.
        const std::string dir = make_progdir(three_coins(), close[0] == 'k' ? "esc" : "box");
        const th::Snapshot s = snap_after(dir, close);
        EXPECT_NE(s.at(400, 80), DARKGRAY) << close << ": the title bar is gone";
        EXPECT_TRUE(text_shown(s, 180, 140, "Penny", BLUE)) << close;
        EXPECT_TRUE(text_shown(s, 433, 117, "1", LIGHTBLUE)) << close;
        // Comparing the bytes with a freshly built file shows that opening and closing the menu
        // leaves the collection on disk alone.
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), zdb(three_coins())) << close;
    }
}

TEST(AutoBackup, TheSwitchShowsItsStateAndTheNextLoadWritesTheBackup) {
    // The hot letter, a click on the row and Enter on the row must have the same effect. The last
    // case presses the letter in both cases of type, so the second press undoes the first and no
    // backup may appear.
    const struct {
        const char *name;
        const char *steps;
        bool on;
    } cases[] = {
        {"a", "key a\n", true},
        {"a row click", "move 400 157\nclick 400 157\n", true},
        {"Enter on the row", "key Down\nkey Down\nkey Enter\n", true},
        {"twice", "key a\nkey A\n", false},
    };
    for (const auto &c : cases) {
        const std::string dir = make_progdir(three_coins(), c.name);
        // The snapshot is taken while the menu is still open, so one run shows both the label
        // after the switch and the file written by the later load.
        const std::string snap = snap_file(dir, "toggled.png");
        // The switch, then the menu left and the collection opened again.
        const auto r = run(dir, kOpen + "key U\n" + c.steps + "snap " + snap +
                                    "\nkey Esc\nkey F\nkey O\nkey Enter\n" + kQuit);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(snap, s));
        EXPECT_TRUE(entry_selected(s, 150, c.on ? "Auto Backup ON" : "Auto Backup OFF")) << c.name;
        if (c.on) {
            // Nothing was edited between the two loads, so the backup must hold the same bytes as
            // the collection the test wrote.
            EXPECT_EQ(th::read_file(dir + "/COINS.BAK"), zdb(three_coins())) << c.name;
        } else {
            EXPECT_FALSE(th::file_exists(dir + "/COINS.BAK")) << c.name;
        }
    }
}

TEST(AutoBackup, OffWhenTheProgramStarts) {
    // The plain open and quit is the control for the test above: a load by itself must not leave a
    // backup.
    const std::string dir = make_progdir(three_coins());
    const auto r = run(dir, kOpen + kQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(th::file_exists(dir + "/COINS.BAK"));
}

TEST(PrintoutHeader, ANewTextOfFiveOrMoreCharactersIsKept) {
    // The first character may come from a key step and the rest from a type step; both count
    // toward the length. "A" and "nne" make four characters, one short of the limit, so the file
    // stays as it was. In the last case 60 letters x fill the field and the y after them is
    // dropped.
    const struct {
        const char *name;
        std::string steps;
        std::string file;
    } cases[] = {
        // Enter ends the typing, the second Enter the dialog; the menu's
        // Enter test then opens the dialog again, which Escape closes.
        {"Anne's coins", "key A\ntype nne's coins\nkey Enter\nkey Enter\nkey Esc\n",
         "Anne's coins\r\n"},
        {"four characters", "key A\ntype nne\nkey Enter\nkey Esc\n", fixture("COLLNAME.DBS")},
        {"nothing typed", "key Esc\n", fixture("COLLNAME.DBS")},
        // Typing again replaces the text typed before.
        {"typed twice", "type first one\nkey Enter\ntype second\nkey Enter\nkey Esc\n",
         "second\r\n"},
        {"close box",
         "type 0123456789\nkey Enter\n" +
             th::click(close_box(PRINTOUT_HEADER_WINDOW.left, PRINTOUT_HEADER_WINDOW.top)),
         "0123456789\r\n"},
        {"sixty characters", "type " + std::string(60, 'x') + "y\nkey Enter\nkey Esc\n",
         std::string(60, 'x') + "\r\n"},
    };
    for (const auto &c : cases) {
        const std::string dir = make_progdir(three_coins(), c.name);
        // The case's own steps have to end with the dialog closed, since the Escape added here is
        // meant for the menu beneath it.
        const auto r = run(dir, kOpen + "key U\nkey P\n" + c.steps + "key Esc\n" + kQuit);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(th::read_file(dir + "/COLLNAME.DBS"), c.file) << c.name;
    }
}

TEST(PrintoutHeader, ShowsTheHeaderAndClosingWithEnterOpensItAgain) {
    const std::string dir = make_progdir(three_coins());
    const std::string typed = snap_file(dir, "typed.png");
    const std::string again = snap_file(dir, "again.png");
    // The first snapshot comes after the Enter that ends the typing, the second after the Enter
    // that closes the dialog and thereby opens it again. Of the two Escapes, one closes the
    // reopened dialog and the other the menu.
    const auto r =
        run(dir, kOpen + "key U\nkey P\nkey A\ntype nne's coins\nkey Enter\nsnap " + typed +
                     "\nkey Enter\nsnap " + again + "\nkey Esc\nkey Esc\n" + kQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(typed, s));
    EXPECT_TRUE(text_shown(s, title_x(20, 600, "Printout Header"), 210, "Printout Header", WHITE));
    // The line above keeps the header the dialog opened with.
    EXPECT_TRUE(text_shown(s, 28, 240, "Old header", BLUE));
    EXPECT_TRUE(text_shown(s, 28, 250, "CHANGE TO:", BLACK));
    EXPECT_TRUE(text_shown(s, 25, 265, "Anne's coins_", LIGHTRED));
    ASSERT_TRUE(th::read_snapshot(again, s));
    // The reopened dialog shows the new text as the current header, and the entry line no longer
    // holds what was typed.
    EXPECT_TRUE(text_shown(s, 28, 240, "Anne's coins", BLUE)) << read_text(s, 28, 240, 20, BLUE);
    EXPECT_FALSE(text_shown(s, 25, 265, "Anne's coins_", LIGHTRED));
}

TEST(PrintoutHeader, AKeyClosingItWithThePointerOnAnotherRowRunsThatRowToo) {
    // Opened with a click, closed with Escape while the pointer rests on
    // the Auto Backup row: the menu's later row test toggles the backup.
    const std::string dir = make_progdir(three_coins());
    const th::Snapshot s = snap_after(dir, "move 400 117\nclick 400 117\nmove 400 157\nkey Esc\n");
    EXPECT_TRUE(entry_selected(s, 150, "Auto Backup ON"));
    // Nothing was typed before the Escape, so the header file must still equal the fixture.
    EXPECT_EQ(th::read_file(dir + "/COLLNAME.DBS"), fixture("COLLNAME.DBS"));
}

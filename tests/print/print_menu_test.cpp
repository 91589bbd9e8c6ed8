// The Print menu end to end: hoardix runs headless in a small program
// directory, the printer is a file, and the test reads back the bytes the
// jobs sent and what the screen showed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "print/print.h"
#include "print_support.h"
#include "scroll/windows.h"
#include "support/harness.h"

using namespace hoardix;

namespace {

using pt::E;
using pt::joined;
using pt::L;

// The page header with the fixture's COLLNAME.DBS.
const std::string header = E + E + "Print Test" + E + E;

// The three records of PR.ZDB in the vertical layout without names.
const std::vector<std::string> &coin = pt::coin_vertical;
const std::vector<std::string> stamp = {L("     Stamp"),
                                        L("     Jenny"),
                                        L("    1918"),
                                        L("     Gold"),
                                        L("     Post"),
                                        L("     "
                                          "      1.50"),
                                        L("     Fair"),
                                        L("     1990"),
                                        L("     "
                                          "    100.00"),
                                        L("      "
                                          "    250.75"),
                                        L("      Album"),
                                        L("      "
                                          "      0.00"),
                                        L("      ")};
const std::vector<std::string> note = {L("     Note"),
                                       L("     Dollar"),
                                       L("    1950"),
                                       L("     Bronze"),
                                       L("     Bank"),
                                       L("     "
                                         "      0.00"),
                                       L("     Excellent"),
                                       L("     2000"),
                                       L("     "
                                         "      3.00"),
                                       L("      "
                                         "      4.00"),
                                       L("      Safe"),
                                       L("      "
                                         "      2.00"),
                                       L("      Crisp")};
std::string record(const std::vector<std::string> &lines) {
    return joined(lines) + E + E;
}

// Start-up to the main screen, File, Open, the only data file, then the
// Print menu.
const std::string open_and_print = "key Space\nkey f\nkey o\nkey Enter\nkey p\n";

// Clicks in the formatting dialog.
const std::string two_column_box = th::click(FORMAT_TWOCOLUMN_BOX);
const std::string lines_up = th::click(FORMAT_LINES_UP);
const std::string lines_down = th::click(FORMAT_LINES_DOWN);

struct PrintRun {
    th::RunResult result;
    std::string dir;
    std::string printed;
    th::Snapshot snap(const std::string &name) const { return pt::snapshot(dir, name); }
};

// Runs hoardix on the fixture with the script; the printer is a file. A mask
// given replaces the fixture's MASK.DBS.
PrintRun run(const std::string &script, const std::string &printer_name = "printer.out",
             const std::optional<std::string> &mask = std::nullopt) {
    PrintRun r;
    r.dir = th::scratch_dir();
    th::copy_fixture("print", r.dir);
    if (mask)
        th::write_file(r.dir + "/MASK.DBS", *mask);
    // A command or an absolute path is taken as it is.
    const bool as_is = printer_name[0] == '|' || printer_name[0] == '/';
    const std::string printer = as_is ? printer_name : r.dir + "/" + printer_name;
    const std::string text = pt::with_snapshots_beside(script, r.dir);
    r.result = th::run_headless(th::hoardix_bin(), r.dir, text, {{"HOARDIX_PRINTER", printer}});
    // Every script runs out while the program waits for input.
    EXPECT_EQ(r.result.status, 3) << r.result.err;
    if (!as_is)
        r.printed = th::read_file(printer);
    return r;
}

using pt::printer_message_shown;
using pt::text_shown;

// The title bar of the formatting dialog, where the Print menu is white; the
// menu's second item after its light red hot letter.
bool format_dialog_shown(const th::Snapshot &snap) {
    return snap.at(340, 155) == DARKGRAY;
}
bool print_menu_shown(const th::Snapshot &snap) {
    return text_shown(snap, 218, 120, "urrent Record", BLACK);
}

TEST(PrintMenu, AllPrintsEveryRecordWithOneHeaderAndOneFormFeed) {
    // The letter works in either case.
    const PrintRun r = run(open_and_print + "key a\nkey Esc\n");
    EXPECT_EQ(r.printed, header + record(coin) + record(stamp) + record(note) + "\f");
}

TEST(PrintMenu, CurrentRecordInTwoColumnsPrintsVerticalAndKeepsVertical) {
    // F opens the dialog; Enter closes it and, still in the shared key, runs
    // the highlighted item, Formatting, a second time.
    const PrintRun r =
        run(open_and_print + "key F\n" + two_column_box + "key Enter\nsnap again.png\n" +
            "key Enter\nkey C\nkey F\nsnap after.png\n");
    EXPECT_TRUE(format_dialog_shown(r.snap("again.png")));
    EXPECT_EQ(r.printed, header + record(coin) + "\f");
    const th::Snapshot after = r.snap("after.png");
    EXPECT_EQ(after.at(FORMAT_VERTICAL_BOX.left + 1, FORMAT_VERTICAL_BOX.top + 1), BLACK)
        << "Vert ticked";
    EXPECT_EQ(after.at(FORMAT_TWOCOLUMN_BOX.left + 1, FORMAT_TWOCOLUMN_BOX.top + 1), WHITE)
        << "2 Col not ticked";
}

TEST(PrintMenu, LastSearchBeforeAnySearchPrintsRecord0Alone) {
    const PrintRun vertical = run(open_and_print + "key L\n");
    EXPECT_EQ(vertical.printed, header + record(coin) + "\f");

    // In two columns the entries past the last hit are no records: the right
    // column stays blank instead of repeating slot 0.
    const PrintRun paired =
        run(open_and_print + "key F\n" + two_column_box + "key Esc\nkey p\nkey L\n");
    ASSERT_FALSE(paired.printed.empty());
    EXPECT_EQ(paired.printed.substr(0, header.size() + 6), header + "Coin  ");
    EXPECT_EQ(paired.printed.find("Coin", header.size() + 4), std::string::npos);
}

// Start-up, Open, then a search on the first field for a text; the results
// are left with Escape and the Print menu opened.
std::string search_then_print(const std::string &text, bool results) {
    return "key Space\nkey f\nkey o\nkey Enter\nkey s\nkey Enter\nkey Enter\ntype " + text +
           "\nkey Enter\n" + (results ? "key Esc\n" : "") + "key p\n";
}

TEST(PrintMenu, LastSearchPrintsTheHits) {
    // "o" finds Coin and Note.
    const PrintRun two = run(search_then_print("o", true) + "key L\n");
    EXPECT_EQ(two.printed, header + record(coin) + record(note) + "\f");

    // One hit in two columns: the right column of the pair is blank.
    const PrintRun one =
        run(search_then_print("st", true) + "key F\n" + two_column_box + "key Esc\nkey p\nkey L\n");
    const std::string first_line = "Stamp" + std::string(36, ' ') + E;
    EXPECT_EQ(one.printed.substr(0, header.size() + first_line.size()), header + first_line);
    EXPECT_EQ(one.printed.substr(one.printed.size() - 5), E + E + "\f");
    EXPECT_EQ(one.printed.find("Coin"), std::string::npos);

    // Nothing found: only the header and the form feed.
    const PrintRun none = run(search_then_print("zz", false) + "key L\n");
    EXPECT_EQ(none.printed, header + "\f");
}

TEST(PrintMenu, PrinterNotReadyShowsTheMessageAndWritesNothing) {
    // Enter closes the message and, still in the shared key, retries the job
    // once; Escape closes the message and the menu.
    const PrintRun r = run(open_and_print + "key a\nsnap first.png\nkey Enter\nsnap retry.png\n" +
                               "key Enter\nsnap menu.png\nkey a\nkey Esc\nsnap closed.png\n",
                           "missing/printer.out");
    EXPECT_TRUE(printer_message_shown(r.snap("first.png")));
    EXPECT_TRUE(printer_message_shown(r.snap("retry.png")));
    const th::Snapshot menu = r.snap("menu.png");
    EXPECT_FALSE(printer_message_shown(menu));
    EXPECT_TRUE(print_menu_shown(menu));
    EXPECT_FALSE(print_menu_shown(r.snap("closed.png")));
    EXPECT_FALSE(th::file_exists(r.dir + "/missing/printer.out"));
}

TEST(PrintMenu, PageLengthStopsAt66And10) {
    std::string script = open_and_print + "key F\n" + lines_up + lines_up + "snap top.png\n";
    for (int i = 0; i < 60; ++i)
        script += lines_down;
    script += "snap bottom.png\nkey Esc\nkey p\nkey A\n";
    const PrintRun r = run(script);
    const th::Snapshot top = r.snap("top.png");
    EXPECT_TRUE(text_shown(top, 190, 310, "66", BLACK));
    EXPECT_TRUE(text_shown(r.snap("bottom.png"), 190, 310, "10", BLACK));
    // Ten lines a page: the first page break follows the fifth printed line.
    const std::string first_page = header + joined({coin.begin(), coin.begin() + 5}) + "\f" + E;
    EXPECT_EQ(r.printed.substr(0, first_page.size()), first_page);
}

// The fixture's MASK.DBS selects fields 1 and 9.
const std::string fixture_mask =
    "1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n";
// Clicks on the tick box of field 2 and on the dialog's close box.
const std::string tick_field2 = "click 312 150\n";
const std::string mask_close_box = th::click(close_box(MASK_WINDOW.left, MASK_WINDOW.top));
// Fields 1 and 9 of each record, as the fixture's mask selects them.
const std::string masked_fixture = header + L("     Coin") +
                                   L("     "
                                     "     12.50") +
                                   E + E + L("     Stamp") +
                                   L("     "
                                     "    100.00") +
                                   E + E + L("     Note") +
                                   L("     "
                                     "      3.00") +
                                   E + E + "\f";
// Fields 1, 2 and 9 of each record.
const std::string masked_all = header + L("     Coin") + L("     Penny") +
                               L("     "
                                 "     12.50") +
                               E + E + L("     Stamp") + L("     Jenny") +
                               L("     "
                                 "    100.00") +
                               E + E + L("     Note") + L("     Dollar") +
                               L("     "
                                 "      3.00") +
                               E + E + "\f";

TEST(PrintMenu, MaskDialogWritesTheFileOnEscape) {
    const PrintRun r = run(open_and_print + "key S\nsnap before.png\n" + tick_field2 +
                           "snap ticked.png\nkey Esc\nkey M\nsnap on.png\nkey A\n");
    EXPECT_TRUE(text_shown(r.snap("before.png"), 165, 145, "Name", LIGHTGRAY));
    EXPECT_TRUE(text_shown(r.snap("ticked.png"), 165, 145, "Name", BLACK));
    EXPECT_EQ(th::read_file(r.dir + "/MASK.DBS"),
              "1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_FALSE(th::file_exists(r.dir + "/mask.dbs")) << "the file is replaced where it is";
    EXPECT_TRUE(text_shown(r.snap("on.png"), 218, 200, "ask Condition ON", WHITE));
    EXPECT_EQ(r.printed, masked_all);
}

TEST(PrintMenu, MaskDialogClosedWithTheCloseBoxKeepsTheFile) {
    const PrintRun r =
        run(open_and_print + "key S\n" + tick_field2 + mask_close_box + "key M\nkey A\n");
    EXPECT_EQ(th::read_file(r.dir + "/MASK.DBS"), fixture_mask);
    // The change still holds for this run.
    EXPECT_EQ(r.printed, masked_all);
}

} // namespace

namespace {

TEST(PrintMenuLook, FormattingAndMaskDialogs) {
    const PrintRun r =
        run(open_and_print + "key F\nsnap format.png\nkey Esc\nkey p\nkey S\n" + "snap mask.png\n");
    EXPECT_EQ(th::compare_golden(r.dir + ".format.png", "print_format.png"), "");
    EXPECT_EQ(th::compare_golden(r.dir + ".mask.png", "print_mask.png"), "");
}

} // namespace

namespace {

struct MenuCase {
    const char *name;
    // After the Print menu opened; the pointer goes to a spot before it
    // clicks there, as a hand would.
    std::string steps;
    std::string expected;
};

TEST(PrintMenu, KeysAndClicksTable) {
    const std::vector<MenuCase> cases = {
        {"up from item 1 wraps to 6; Enter toggles the mask condition",
         "key Up\nkey Enter\nkey a\n", masked_fixture},
        {"M twice leaves the mask condition off", "key m\nkey m\nkey a\n",
         header + record(coin) + record(stamp) + record(note) + "\f"},
        {"down to item 2 and Enter prints the current record", "key Down\nkey Enter\n",
         header + record(coin) + "\f"},
        {"a click on the first row prints everything", "move 250 104\nclick 250 104\n",
         header + record(coin) + record(stamp) + record(note) + "\f"},
        {"a click on the row's edge does nothing", "move 250 111\nclick 250 111\n", ""},
        {"a click on the sixth row toggles the mask condition",
         "move 250 204\nclick 250 204\nkey a\n", masked_fixture},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(open_and_print + c.steps).printed, c.expected);
    }
}

TEST(PrintMenu, AllInTwoColumnsPairsAnOddLastRecordWithTheBlankSlot) {
    const PrintRun r = run(open_and_print + "key F\n" + two_column_box + "key Esc\nkey p\nkey A\n");
    // The second pair starts after the first pair's 13 lines and 2 empty ones.
    const std::string second_pair = std::string(41 - 4, ' ');
    const auto at = r.printed.find("Note" + second_pair + "-" + E);
    EXPECT_NE(at, std::string::npos) << r.printed;
    EXPECT_NE(r.printed.find("Bronze" + std::string(35, ' ') + "Bronze" + E), std::string::npos);
    EXPECT_NE(r.printed.find("Excellent" + std::string(32, ' ') + "Poor" + E), std::string::npos);
}

TEST(PrintMenu, ReleasingTheMessageButtonOverTheSixthRowTogglesTheMask) {
    // The row tests after the job read the position where OK was released:
    // y 200 lies in the sixth row, y 194 in no row.
    for (const int y : {200, 194}) {
        SCOPED_TRACE(y);
        const PrintRun r = run(open_and_print + "click 250 104\npress 320 " + std::to_string(y) +
                                   "\nrelease\nmove 600 470\nsnap after.png\n",
                               "missing/printer.out");
        const th::Snapshot after = r.snap("after.png");
        EXPECT_EQ(text_shown(after, 218, 200, "ask Condition ON", WHITE), y == 200);
        EXPECT_EQ(text_shown(after, 218, 200, "ask Condition OFF", BLACK), y != 200);
    }
}

} // namespace

namespace {

TEST(PrintMenu, LayoutBoxesKeepTheNamesBitAndTheNamesBoxKeepsTheLayout) {
    // Escape closes the dialog and, still in the shared key, the Print menu.
    const std::string names_box = th::click(FORMAT_NAMES_BOX),
                      horizontal_box = th::click(FORMAT_HORIZONTAL_BOX);
    const PrintRun r =
        run(open_and_print + "key F\n" + names_box + horizontal_box +
            "key Esc\nkey p\nkey C\nkey F\n" + names_box + "key Esc\nkey p\nkey C\n");
    const std::string with_names =
        L("   Kind   Coin   Name   Penny   Year   1921   Era   Silver   Maker") +
        L("   Mint   Pct         0.00   Grade   Very Good   Bought   1985") +
        L("   Price        12.50   Value        20.00   Place   Box 3   Stock") +
        L("         1.00   Note   Nice") + E;
    const std::string without_names = L("   Coin   Penny   1921   Silver   Mint   "
                                        "      0.00   Very Good   1985") +
                                      L("   "
                                        "     12.50   "
                                        "     20.00   Box 3   "
                                        "      1.00   Nice") +
                                      E;
    EXPECT_EQ(r.printed, header + with_names + "\f" + header + without_names + "\f");
}

struct MaskClickCase {
    const char *name;
    std::string mask;   // MASK.DBS before
    std::string clicks; // in the dialog, before Escape
    std::string after;  // MASK.DBS after
};

std::string mask_file(const std::vector<int> &flags) {
    std::string out;
    for (int f : flags)
        out += std::to_string(f) + "\r\n";
    return out;
}

TEST(PrintMenu, MaskDialogClicksTable) {
    const std::string zeros = mask_file({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<MaskClickCase> cases = {
        {"y 144 is the first row", zeros, "click 312 144\n",
         mask_file({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"y 145 is the second row", zeros, "click 312 145\n",
         mask_file({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"y 317 is the last row", zeros, "click 312 317\n",
         mask_file({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})},
        {"y 318 and x 300 are outside the tick column", zeros,
         "click 312 318\nclick 300 140\nclick 325 140\n", zeros},
        {"two clicks on a row leave it as it was", zeros, "click 312 135\nclick 312 135\n", zeros},
        {"a flag of 2 turns 0 with one click", mask_file({2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         "click 312 135\n", mask_file({0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"Escape writes the file even without a change; a short file gets 13 lines", "1 1", "",
         mask_file({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PrintRun r =
            run(open_and_print + "key S\n" + c.clicks + "key Esc\n", "printer.out", c.mask);
        EXPECT_EQ(th::read_file(r.dir + "/MASK.DBS"), c.after);
    }
}

TEST(PrintMenu, FlagOfTwoIsShownSelectedButNotPrinted) {
    const PrintRun r = run(open_and_print + "key S\nsnap mask.png\nkey Esc\nkey M\nkey C\n",
                           "printer.out", mask_file({1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(text_shown(r.snap("mask.png"), 165, 145, "Name", BLACK)) << "shown selected";
    EXPECT_EQ(r.printed, header + L("     Coin") + E + E + "\f");
}

} // namespace

namespace {

TEST(PrintMenu, AJobThePrinterDidNotTakeIsTold) {
    // The job has gone out whole either way; only the printer's verdict
    // differs. Escape closes the message (and the menu).
    struct Case {
        const char *printer;
        bool told;
    };
    const std::vector<Case> cases = {
        {"|cat > got.prn", false},
        {"|cat > got.prn; exit 3", true},
        {"/dev/null", false},
        {"/dev/full", true},
    };
    const std::string all = header + record(coin) + record(stamp) + record(note) + "\f";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printer);
        const PrintRun r =
            run(open_and_print + "key a\nsnap after.png\nkey Esc\nsnap closed.png\n", c.printer);
        EXPECT_EQ(printer_message_shown(r.snap("after.png")), c.told);
        EXPECT_FALSE(printer_message_shown(r.snap("closed.png")));
        if (c.printer[0] == '|') {
            EXPECT_EQ(th::read_file(r.dir + "/got.prn"), all);
        }
    }
}

} // namespace

namespace {

// A job the printer did not take is told once its bytes have gone out; the
// key or the click that closes that message ends there: the job is not sent
// again and the menu stays open as it was before the job, its highlight and
// its mask condition unchanged. The printer is a command that counts its runs
// and fails every job.
TEST(PrintMenu, AJobThatFailedIsToldOnceAndTheMenuStaysAsItWas) {
    const std::string counting = "|echo run >> runs.txt; cat > /dev/null; exit 1";
    const struct {
        const char *name;
        std::string start, close;
        int highlighted_y; // the row of the highlighted item
    } cases[] = {
        {"A, the message closed with Enter", "key a\n", "key Enter\n", 100},
        {"A, the message closed with Escape", "key a\n", "key Esc\n", 100},
        {"C, the message closed with Enter", "key c\n", "key Enter\n", 120},
        {"Enter on the highlighted item, closed with Enter", "key Enter\n", "key Enter\n", 100},
        {"Enter on the highlighted item, closed with Escape", "key Enter\n", "key Esc\n", 100},
        {"a click on the first row, OK released over the sixth", "move 250 104\nclick 250 104\n",
         "press 320 200\nrelease\n", 100},
        {"a click on the third row, OK released over the sixth", "move 250 144\nclick 250 144\n",
         "press 320 200\nrelease\n", 140},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PrintRun r =
            run(open_and_print + c.start + "snap told.png\nmove 600 470\n" + c.close +
                    "move 600 470\nsnap after.png\nkey Esc\n" + "snap closed.png\n",
                counting);
        EXPECT_TRUE(printer_message_shown(r.snap("told.png")));
        EXPECT_EQ(th::read_file(r.dir + "/runs.txt"), "run\n");
        const th::Snapshot after = r.snap("after.png");
        EXPECT_FALSE(printer_message_shown(after));
        EXPECT_TRUE(text_shown(after, 218, 200, "ask Condition OFF", BLACK));
        // The highlighted item is drawn white on dark grey, left of its text.
        for (const int y : {100, 120, 140, 160, 180, 200})
            EXPECT_EQ(after.at(208, y + 3), y == c.highlighted_y ? DARKGRAY : WHITE) << y;
        // The menu was still reading keys: Escape closed it.
        EXPECT_FALSE(text_shown(r.snap("closed.png"), 218, 200, "ask Condition OFF", BLACK));
    }
}

} // namespace

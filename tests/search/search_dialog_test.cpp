// The search driven through the running program: a collection of 40
// records is opened, searched, and the screen read back from snapshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "screen_text.h"
#include "support/harness.h"
#include "viewedit/viewedit.h"

using namespace hoardix;

using search_test::read_text;
using search_test::text_shown;

namespace {

// Colours of the screen.

// Record i of the collection: every tenth record from 0, 1 and 2 on is an
// eagle (12 of 40); the year made is 1900 + i.
std::string collection() {
    std::string text = "C\n";
    for (int i = 0; i < 40; ++i) {
        char rec[400];
        std::snprintf(rec, sizeof rec,
                      "Coin\n%s %d\nMint\nBox %d\n\n %d \n %d \n %d \n %f \n %d \n %f \n %f \n "
                      "%f \n",
                      i % 10 < 3 ? "Eagle" : "Penny", i, i / 10, 1900 + i, 1 + i % 3, 1980 + i % 20,
                      0.0, 1 + i % 5, 1.0, 10.0 + i, 20.0 + i);
        text += rec;
    }
    return th::dos(text);
}

// A program directory with one collection type (C) and the data file.
std::string program_dir() {
    std::string dir = th::scratch_dir();
    th::write_file(dir + "/SUPPORT.000", th::dos("C\n"));
    th::write_file(dir + "/FIELDS.00C",
                   th::dos("To Edit Field4 or Condition Press F1\n[ Field 4 ]\nTest Coins\n"
                           "Kind\nDescription\nYear Made\nEra\nMint\nGrade Pct\nCondition\n"
                           "Year Bought\nPrice Paid\nValue\nLocation\nCopies\nComment\n"));
    th::write_file(dir + "/support.00C", th::dos("3\nEarly\nMiddle\nLate\n"));
    th::write_file(dir + "/SEARCH.ZDB", collection());
    return dir;
}

// Past the logo, File Open of the only data file, then the Search menu.
// The moves fill the input polls of the mouse waits that follow a menu key,
// so that no key is typed ahead into a keyboard flush.
const char *const kOpenAndSearch =
    "key Space\nkey f\nkey o\nkey Enter\nmove 600 470\nkey s\nmove 600 470\n";
// A text MATCH of eagle on the description, from the field list's top.
const char *const kEagles = "key Down\nkey Enter\nkey Enter\ntype eagle\nkey Enter\n";

struct Screens {
    th::RunResult run;
    th::Snapshot first, last;
    std::string printed; // what reached the printer
};

// Runs the opening, then steps; "snap first" and "snap last" in the steps
// name the two snapshots read back.
Screens run_search(const std::string &steps) {
    const std::string dir = program_dir();
    Screens s;
    std::string script = kOpenAndSearch;
    script += steps;
    std::string expanded;
    std::size_t pos = 0;
    while (pos < script.size()) {
        std::size_t end = script.find('\n', pos);
        if (end == std::string::npos)
            end = script.size();
        const std::string line = script.substr(pos, end - pos);
        if (line == "snap first" || line == "snap last")
            // The move fills the mouse poll of the same loop pass, so the
            // next key is read by itself.
            expanded += "snap " + dir + "/" + line.substr(5) + ".png\nmove 600 470\n";
        else
            expanded += line + "\n";
        pos = end + 1;
    }
    s.run = th::run_headless(th::hoardix_bin(), dir, expanded,
                             {{"HOARDIX_PRINTER", dir + "/printer.txt"}});
    s.printed = th::read_file(dir + "/printer.txt");
    th::read_snapshot(dir + "/first.png", s.first);
    th::read_snapshot(dir + "/last.png", s.last);
    return s;
}

// The number of the current record in the file information box.
std::string current(const th::Snapshot &snap) {
    return read_text(snap, 433, 117, 4, LIGHTBLUE);
}
std::string counter(const th::Snapshot &snap) {
    return read_text(snap, 250, 345, 20, BLACK);
}
// The dark grey title bar of the search window.
bool search_window_open(const th::Snapshot &snap) {
    return snap.width > 0 && snap.at(260, 76) == DARKGRAY;
}
// The dark grey title bar of the criteria window.
bool criteria_window_open(const th::Snapshot &snap) {
    return snap.width > 0 && snap.at(480, 106) == DARKGRAY;
}
bool band_shown(const th::Snapshot &snap) {
    return snap.width > 0 && snap.at(102, 411) == BLACK;
}

} // namespace

TEST(SearchDialog, CounterNarrowsFromAllRecordsToTheTextMatches) {
    const Screens s = run_search(std::string("snap first\n") + kEagles + "snap last\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_TRUE(search_window_open(s.first));
    EXPECT_EQ(counter(s.first), "Left: 40 of 40");
    EXPECT_TRUE(text_shown(s.first, 230, 100, "Kind", LIGHTBLUE));
    EXPECT_TRUE(text_shown(s.first, 230, 295, "Pctg of File", BLACK));
    EXPECT_TRUE(text_shown(s.first, 230, 325, "Amount of Change", BLACK));
    EXPECT_EQ(counter(s.last), "Left: 12 of 40");
    EXPECT_TRUE(text_shown(s.last, 390, 115, "Match", BLACK));
    // The highlight stays on the field just searched.
    EXPECT_TRUE(text_shown(s.last, 230, 115, "Description", LIGHTBLUE));
}

TEST(SearchDialog, TwoCriteriaCombine) {
    // Eagles, then a year made of at most 1911: records 0, 1, 2, 10 and 11.
    const Screens s = run_search(std::string(kEagles) +
                                 "key Down\nkey Enter\nkey Down\nkey Enter\ntype 1911\nkey "
                                 "Enter\nsnap first\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_EQ(counter(s.first), "Left: 5 of 40");
    EXPECT_TRUE(text_shown(s.first, 390, 130, "Less <", BLACK));
}

TEST(SearchDialog, TwoHitsEndTheDialogAndShowTheFirst) {
    // Eagles made from 1910 to 1911: records 10 and 11.
    const Screens s = run_search(std::string(kEagles) +
                                 "key Down\nkey Enter\nkey Up\nkey Enter\ntype 1910\nkey Enter\n"
                                 "type 1911\nkey Enter\nsnap first\nkey Up\nsnap last\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_FALSE(search_window_open(s.first));
    EXPECT_TRUE(band_shown(s.first));
    EXPECT_TRUE(
        text_shown(s.first, 124, 414, "Use Arrows (Icons or Keys) to Scroll 2 Records...", WHITE));
    EXPECT_EQ(current(s.first), "11");
    EXPECT_TRUE(text_shown(s.first, 180, 160, "Eagle 10", BLUE));
    EXPECT_EQ(current(s.last), "12");
    EXPECT_TRUE(text_shown(s.last, 180, 160, "Eagle 11", BLUE));
}

TEST(SearchDialog, NothingFoundKeepsTheRecordShownBefore) {
    const Screens s =
        run_search("snap first\nkey Down\nkey Enter\nkey Enter\ntype zzz\nkey Enter\nsnap last\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_FALSE(search_window_open(s.last));
    EXPECT_FALSE(band_shown(s.last));
    EXPECT_EQ(current(s.last), "1");
    EXPECT_TRUE(text_shown(s.last, 180, 160, "Eagle 0", BLUE));
}

TEST(SearchDialog, EscapeEndsEitherTheCriteriaWindowOrTheWholeSearch) {
    struct Case {
        const char *name;
        const char *steps;
        bool search_open;
    } cases[] = {
        // Escape in the criteria window opened with Enter ends the search.
        {"window", "key Enter\nkey Esc\nsnap first\n", false},
        // Escape as the first character of a prompt ends only the criteria.
        {"prompt", "key Enter\nkey Enter\nkey Esc\nsnap first\n", true},
        // Opened with a click, Escape ends only the criteria window.
        {"clicked", "click 240 117\nkey Esc\nsnap first\n", true},
        // Escape in the search window itself.
        {"search", "key Esc\nsnap first\n", false},
        // The close box of the search window.
        {"close box", "click 240 85\nsnap first\n", false},
    };
    for (const Case &c : cases) {
        const Screens s = run_search(c.steps);
        ASSERT_EQ(s.run.status, 3) << c.name << ": " << s.run.err;
        EXPECT_EQ(search_window_open(s.first), c.search_open) << c.name;
        // Nothing was narrowed, so no hits are shown.
        EXPECT_FALSE(band_shown(s.first)) << c.name;
        if (!c.search_open) {
            EXPECT_EQ(current(s.first), "1") << c.name;
        }
    }
}

TEST(SearchDialog, EscapeAtTheHighNumberLeavesTheFieldFree) {
    // Year made (row 2), RANGE, low 10, then Escape at the high prompt.
    const Screens s = run_search("key Down\nkey Down\nkey Enter\nkey Up\nkey Enter\ntype "
                                 "10\nkey Enter\nkey Esc\nsnap first\nkey Enter\nsnap last\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_EQ(counter(s.first), "Left: 40 of 40");
    EXPECT_FALSE(text_shown(s.first, 390, 130, "Range", BLACK));
    // The field can be searched again: Enter opens its criteria window.
    EXPECT_TRUE(text_shown(s.last, 310, 130, "     MATCH    ( = )", LIGHTRED));
}

TEST(SearchDialog, StepsThroughTheHitsAndLeavesTheLastCurrent) {
    // Eagles are records 0 1 2 10 11 12 20 21 22 30 31 32.
    const Screens s =
        run_search(std::string(kEagles) + "key Esc\nkey Down\nkey Up\nkey Up\nkey Up\nsnap first\n"
                                          "key Down\nkey Esc\nsnap last\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_TRUE(
        text_shown(s.first, 124, 414, "Use Arrows (Icons or Keys) to Scroll 12 Records...", WHITE));
    EXPECT_EQ(current(s.first), "11");
    EXPECT_TRUE(text_shown(s.first, 180, 160, "Eagle 10", BLUE));
    EXPECT_EQ(current(s.last), "3");
    EXPECT_TRUE(text_shown(s.last, 180, 160, "Eagle 2", BLUE));
    EXPECT_FALSE(band_shown(s.last));
    EXPECT_EQ(s.last.at(320, 440), LIGHTGRAY);
}

TEST(SearchDialog, HoldingTheScrollButtonsRunsThroughTheHits) {
    // Five passes on the up button, two on the down button, then far past
    // the last hit.
    const Screens s =
        run_search(std::string(kEagles) + "key Esc\n" + th::hold(SCROLL_UP_BUTTON, 5) +
                   th::hold(SCROLL_DOWN_BUTTON, 2) + "snap first\n" +
                   th::hold(SCROLL_UP_BUTTON, 40) + "snap last\nclick 320 440\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_EQ(current(s.first), "11");
    EXPECT_EQ(current(s.last), "33");
    EXPECT_TRUE(band_shown(s.last));
}

TEST(SearchDialog, ASingleHitIsNotSteppedByTheScrollButtons) {
    const Screens s = run_search("key Down\nkey Enter\nkey Enter\ntype Penny 39\nkey Enter\n" +
                                 th::hold(SCROLL_UP_BUTTON, 3) + "snap first\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_EQ(current(s.first), "40");
    EXPECT_TRUE(
        text_shown(s.first, 124, 414, "Use Arrows (Icons or Keys) to Scroll 1 Records...", WHITE));
}

TEST(SearchDialog, MatchOnANumberPromptsByHowItWasChosen) {
    struct Case {
        const char *name;
        const char *steps;
        const char *prompt; // empty: the criteria window was closed
    } cases[] = {
        // Price Paid is row 8; Enter on MATCH asks for text, a click for a number.
        {"key", "click 240 222\nkey Enter\nsnap first\n", "Enter Text:"},
        {"click", "click 240 222\nclick 400 133\nsnap first\n", "Enter Number:"},
        {"less", "click 240 222\nclick 400 150\nsnap first\n", "Enter Number:"},
        // Away from the four lines, a click on a number field cancels.
        {"cancel", "click 240 222\nclick 400 200\nsnap first\n", ""},
    };
    for (const Case &c : cases) {
        const Screens s = run_search(c.steps);
        ASSERT_EQ(s.run.status, 3) << c.name << ": " << s.run.err;
        if (*c.prompt != '\0') {
            EXPECT_TRUE(text_shown(s.first, 325, 190, c.prompt, BLACK))
                << c.name << ": " << read_text(s.first, 325, 190, 14, BLACK);
        } else {
            EXPECT_FALSE(criteria_window_open(s.first)) << c.name;
            EXPECT_TRUE(search_window_open(s.first)) << c.name;
        }
    }
}

TEST(SearchDialog, AClickAwayFromMatchDoesNothingOnATextField) {
    // Description (row 1); the click at (400,200) leaves the window open,
    // and the MATCH line then takes text.
    const Screens s = run_search("click 240 117\nclick 400 200\nsnap first\nclick 400 133\n"
                                 "type Penny 3\nkey Enter\nsnap last\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_TRUE(criteria_window_open(s.first));
    // Penny 3 and Penny 33 to 39.
    EXPECT_EQ(counter(s.last), "Left: 8 of 40");
}

TEST(SearchDialog, UsedFieldsAreSkippedAndCannotBeSearchedAgain) {
    // Up from Kind goes round to Amount of Change. Once Description is
    // used, Enter and a click on it do nothing, and Down from Kind skips it.
    const Screens s = run_search("key Up\nsnap first\nkey Down\n" + std::string(kEagles) +
                                 "key Enter\nclick 240 117\nkey Up\nkey Down\nsnap last\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_TRUE(text_shown(s.first, 230, 325, "Amount of Change", LIGHTBLUE));
    EXPECT_TRUE(text_shown(s.first, 230, 100, "Kind", BLACK));
    EXPECT_TRUE(text_shown(s.last, 230, 130, "Year Made", LIGHTBLUE));
    EXPECT_TRUE(text_shown(s.last, 230, 115, "Description", BLACK));
    EXPECT_FALSE(criteria_window_open(s.last));
    EXPECT_EQ(counter(s.last), "Left: 12 of 40");
}

TEST(SearchDialog, PickListFieldsMatchTheChosenEntry) {
    // Era (row 3): the spelling list opens; its second row, Middle, is
    // records 1, 4, 7, ... (13 of 40).
    const Screens s = run_search("key Down\nkey Down\nkey Down\nkey Enter\nkey Enter\n"
                                 "key Down\nkey Enter\nsnap first\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_EQ(counter(s.first), "Left: 13 of 40");
    EXPECT_TRUE(text_shown(s.first, 390, 145, "Match", BLACK));
}

TEST(SearchDialog, DerivedFigureChosenWithTheMouse) {
    // Pctg Value Change (row 14) of at least 150: value 20 + i on price
    // 10 + i reaches 150 exactly at record 10, so records 0 to 10 stay.
    const Screens s = run_search("click 240 312\nclick 400 165\ntype 150\nkey Enter\nsnap first\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_EQ(counter(s.first), "Left: 11 of 40");
    EXPECT_TRUE(text_shown(s.first, 390, 310, "More >", BLACK));
}

TEST(SearchDialog, HelpOpensOverTheSearchWindow) {
    const char *const cases[] = {"key ?\nsnap first\n", "click 575 90\nsnap first\n"};
    for (const char *steps : cases) {
        const Screens s = run_search(steps);
        ASSERT_EQ(s.run.status, 3) << steps << s.run.err;
        // The help window's title bar, left of the search window.
        EXPECT_EQ(s.first.at(80, 106), DARKGRAY) << steps;
        EXPECT_TRUE(search_window_open(s.first)) << steps;
    }
}

TEST(SearchDialog, TheHitListStaysForPrintingTheLastSearch) {
    // Eagles made from 1910 to 1911, then Print, Last Search.
    const Screens s = run_search(std::string(kEagles) +
                                 "key Down\nkey Enter\nkey Up\nkey Enter\ntype 1910\nkey Enter\n"
                                 "type 1911\nkey Enter\nkey Esc\nkey p\nmove 600 470\nkey l\n"
                                 "move 600 470\nkey Esc\nmove 600 470\n");
    ASSERT_EQ(s.run.status, 3) << s.run.err;
    EXPECT_NE(s.printed.find("Eagle 10\n"), std::string::npos) << s.printed;
    EXPECT_NE(s.printed.find("Eagle 11\n"), std::string::npos) << s.printed;
    EXPECT_EQ(s.printed.find("Eagle 1\n"), std::string::npos) << s.printed;
    EXPECT_EQ(s.printed.find("Penny"), std::string::npos) << s.printed;
}

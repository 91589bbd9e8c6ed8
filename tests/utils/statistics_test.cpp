// The Statistics sub-menu run headless: the box of averages and the
// purchase and value plots, read back from snapshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/utils.h"
#include "utils_fixture.h"

using namespace ut;
using namespace hoardix;

namespace {

Rec bought(int year, double price, double value = 0) {
    Rec r;
    r.type = "Coin";
    r.date = year;
    r.price = price;
    r.value = value;
    return r;
}

// Opens the collection, the Utilities menu and its Statistics sub-menu, runs
// the steps and snaps the screen.
th::Snapshot statistics(const std::vector<Rec> &recs, const std::string &steps,
                        const std::string &tag = "") {
    return snap_after_open(make_progdir(recs, tag), "key U\nkey S\n" + steps, "stats.png");
}

// The sub-menu's entry at row y, selected: white on dark grey. Only the
// start of the label is looked at, left of the statistics box.
bool entry_selected(const th::Snapshot &s, int y, const std::string &label) {
    return s.at(228, y - 2) == DARKGRAY && text_shown(s, 238, y, label.substr(1, 6), WHITE);
}

// Light red pixels inside the plot's box.
int plot_pixels(const th::Snapshot &s) {
    return count_colour(s, 101, 251, 399, 399, LIGHTRED);
}

} // namespace

TEST(StatisticsMenu, ArrowKeysWrapAround) {
    const struct {
        const char *keys;
        int y;
        const char *label;
    } cases[] = {
        {"", 180, "Purchasing"},
        {"key Up\n", 220, "Basic Stats"},
        {"key Up\nkey Down\n", 180, "Purchasing"},
    };
    for (const auto &c : cases) {
        const th::Snapshot s = statistics({bought(1985, 1)}, c.keys, c.label);
        EXPECT_TRUE(entry_selected(s, c.y, c.label)) << "after '" << c.keys << "'";
    }
}

TEST(BasicStatistics, TheBoxShowsTheAverages) {
    Rec blank;
    blank.type = "-";
    const struct {
        const char *name;
        std::vector<Rec> recs;
        const char *price, *value, *change;
    } cases[] = {
        {"10, 20 and 0", {bought(0, 10), bought(0, 20), bought(0, 0)}, "10.00", "0.00", "-10.00"},
        {"-5 and -7 undivided", {bought(0, -5), bought(0, -7)}, "-12.00", "0.00", "12.00"},
        // The letter line alone reads as one blank record.
        {"one blank record", {}, "0.00", "0.00", "0.00"},
    };
    for (const auto &c : cases) {
        // A lower-case b opens the box and moves the highlight there.
        const th::Snapshot s = statistics(c.recs, "key b\n", c.name);
        EXPECT_TRUE(entry_selected(s, 220, "Basic Stats")) << c.name;
        EXPECT_TRUE(text_shown(s, 372, 212, "Basic Statistics", LIGHTBLUE)) << c.name;
        EXPECT_TRUE(text_shown(s, 320, 230, "AVG Price :  " + ten(c.price), BLACK))
            << c.name << ": " << read_text(s, 320, 230, 24, BLACK);
        EXPECT_TRUE(text_shown(s, 320, 245, "AVG Value :  " + ten(c.value), BLACK))
            << c.name << ": " << read_text(s, 320, 245, 24, BLACK);
        EXPECT_TRUE(text_shown(s, 320, 260, "AVG Change:  " + ten(c.change), BLACK))
            << c.name << ": " << read_text(s, 320, 260, 24, BLACK);
        EXPECT_TRUE(text_shown(s, 422, 297, "OK", BLACK)) << c.name;
    }
}

TEST(BasicStatistics, EnterTheOkButtonAndEscapeCloseTheBox) {
    for (const std::string &close :
         {std::string("key Enter\n"), th::click(BASIC_STATS_OK_BUTTON), std::string("key Esc\n")}) {
        const th::Snapshot s = statistics({bought(0, 10)}, std::string("key B\n") + close, close);
        EXPECT_FALSE(text_shown(s, 372, 212, "Basic Statistics", LIGHTBLUE)) << close;
        EXPECT_TRUE(entry_selected(s, 220, "Basic Stats")) << close << ": the sub-menu stays";
    }
}

TEST(Plots, TooSmallASpreadOfYearsIsSaid) {
    const struct {
        const char *name;
        std::vector<Rec> recs;
        bool said;
    } cases[] = {
        {"1985 and 1989", {bought(1985, 1), bought(1989, 1)}, true},
        {"1985 and 1990", {bought(1985, 1), bought(1990, 1)}, false},
        {"no year above 1900", {bought(0, 1), bought(1900, 1)}, true},
    };
    for (const auto &c : cases) {
        const th::Snapshot s = statistics(c.recs, "key P\n", c.name);
        EXPECT_TRUE(text_shown(s, 170, 262, "Purchase Activity", LIGHTBLUE)) << c.name;
        EXPECT_EQ(text_shown(s, 105, 280, "Not enough Date spread for PLOTTING !", BLACK), c.said)
            << c.name;
        EXPECT_EQ(plot_pixels(s) > 0, !c.said) << c.name;
    }
}

TEST(Plots, TwoYearlyTotalsMakeOneLineFromTheLowToTheHigh) {
    // 1987's item cost nothing and makes no point.
    const std::vector<Rec> recs = {bought(1985, 60), bought(1990, 300), bought(1987, 0),
                                   bought(1985, 40)};
    const std::string dir = make_progdir(recs);
    const std::string snap = snap_file(dir, "plot.png");
    const auto r = run(dir, kOpen + "key U\nkey S\nkey P\nsnap " + snap + "\n");
    ASSERT_EQ(r.status, 3) << r.err;
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    EXPECT_EQ(s.at(110, 370), LIGHTRED);
    EXPECT_EQ(s.at(250, 320), LIGHTRED);
    EXPECT_EQ(s.at(390, 270), LIGHTRED);
    EXPECT_EQ(s.at(391, 270), WHITE);
    EXPECT_TRUE(text_shown(s, 371, 362, "90", BLACK));
    EXPECT_TRUE(text_shown(s, 160, 310, "High = " + ten("300.00"), BLACK));
    EXPECT_TRUE(text_shown(s, 160, 330, "Low  = " + ten("100.00"), BLACK));
    // Only the plot's box: the main screen around it is not this test's.
    EXPECT_EQ(compare_golden_box(snap, "utils_price_plot.png", 100, 250, 400, 400), "");
}

TEST(Plots, NoPositiveYearSingleYearsAndLaterCenturies) {
    const struct {
        const char *name;
        std::vector<Rec> recs;
        int red;          // light red pixels in the box
        const char *high; // as shown
        const char *low;
        const char *right; // the right-hand year label
    } cases[] = {
        {"no positive year", {bought(1985, 0), bought(1990, 0)}, 0, "0.00", "1000000.00", "90"},
        // One positive year: a short level line on the bottom.
        {"one positive year", {bought(1985, 50), bought(1990, 0)}, 21, "50.00", "50.00", "90"},
        {"equal years", {bought(1985, 5), bought(1990, 5)}, 281, "5.00", "5.00", "90"},
        {"a year after 1999", {bought(1990, 1), bought(2001, 2)}, -1, "2.00", "1.00", "01"},
        {"a year after 2899", {bought(2950, 1), bought(2960, 2)}, -1, "2.00", "1.00", "60"},
    };
    for (const auto &c : cases) {
        const th::Snapshot s = statistics(c.recs, "key P\n", c.name);
        if (c.red >= 0) {
            EXPECT_EQ(plot_pixels(s), c.red) << c.name;
            if (c.red > 0) {
                EXPECT_EQ(count_colour(s, 110, 370, 110 + c.red - 1, 370, LIGHTRED), c.red)
                    << c.name << ": level on the bottom line from x 110";
            }
        }
        EXPECT_TRUE(text_shown(s, 160, 310, "High = " + ten(c.high), BLACK))
            << c.name << ": " << read_text(s, 160, 310, 17, BLACK);
        EXPECT_TRUE(text_shown(s, 160, 330, "Low  = " + ten(c.low), BLACK))
            << c.name << ": " << read_text(s, 160, 330, 17, BLACK);
        EXPECT_TRUE(text_shown(s, 371, 362, c.right, BLACK))
            << c.name << ": " << read_text(s, 371, 362, 3, BLACK);
    }
}

TEST(Plots, YearsFrom2000OnAreLabelledWithTheirLastTwoDigits) {
    // High at both ends and low in between, so that the line keeps clear of
    // the labels.
    const struct {
        std::vector<int> years;
        const char *left, *right;
    } cases[] = {
        {{1998, 2001, 2005}, "98", "05"},
        {{2000, 2008, 2017}, "00", "17"},
        {{2017, 2019, 2022}, "17", "22"},
        {{1905, 1950, 1999}, "5", "99"},
        // The plot holds a hundred years: the last one it shows is 2094.
        {{1995, 2040, 2090, 2100}, "95", "94"},
    };
    for (const auto &c : cases) {
        std::vector<Rec> recs;
        for (std::size_t i = 0; i < c.years.size(); ++i)
            recs.push_back(bought(c.years[i], i == 1 ? 1 : 2));
        const std::string name = std::to_string(c.years.front()) + "-" + c.right;
        const th::Snapshot s = statistics(recs, "key P\n", "y" + name);
        EXPECT_TRUE(text_shown(s, 110, 362, c.left, BLACK))
            << name << ": " << read_text(s, 110, 362, 3, BLACK);
        EXPECT_TRUE(text_shown(s, 371, 362, c.right, BLACK))
            << name << ": " << read_text(s, 371, 362, 3, BLACK);
        // Nothing else of the labels' rows: a third character would stand here.
        EXPECT_TRUE(text_shown(s, 371 + 16, 362, " ", BLACK)) << name;
    }
}

TEST(Plots, ClosingPutsBackTheWholeScreen) {
    // Years far off, whose labels once reached past the window's frame:
    // after the box is closed the screen is as before.
    const std::string dir = make_progdir({bought(2950, 1), bought(2960, 2)});
    const std::string before = snap_file(dir, "before.png");
    const std::string after = snap_file(dir, "after.png");
    const auto r = run(dir, kOpen + "key U\nkey S\nsnap " + before + "\nkey P\nkey Enter\nsnap " +
                                after + "\n");
    ASSERT_EQ(r.status, 3) << r.err;
    th::Snapshot a, b;
    ASSERT_TRUE(th::read_snapshot(before, a));
    ASSERT_TRUE(th::read_snapshot(after, b));
    EXPECT_EQ(a.pixels, b.pixels);
}

TEST(Plots, TheValuePlotTotalsValues) {
    // Prices rise, values fall: the value plot's line falls to the right.
    const th::Snapshot s =
        statistics({bought(1985, 1, 40), bought(1990, 2, 10)}, "key a\n", "values");
    EXPECT_TRUE(text_shown(s, 130, 262, "Current Value vs Date Bought", LIGHTBLUE));
    EXPECT_TRUE(entry_selected(s, 200, "Appreciation"));
    EXPECT_EQ(s.at(110, 270), LIGHTRED);
    EXPECT_EQ(s.at(390, 370), LIGHTRED);
    EXPECT_TRUE(text_shown(s, 160, 310, "High = " + ten("40.00"), BLACK));
}

TEST(Plots, ClosedWithThePointerOnTheNextRowThatRowOpensToo) {
    // A click on Purchasing; the plot closed with Enter while the pointer
    // rests on Appreciation: the sub-menu's next row test opens the value
    // plot.
    const th::Snapshot s = statistics({bought(1985, 1, 40), bought(1990, 2, 10)},
                                      "click 300 187\nmove 300 207\nkey Enter\n", "rows");
    EXPECT_TRUE(text_shown(s, 130, 262, "Current Value vs Date Bought", LIGHTBLUE));
    EXPECT_TRUE(entry_selected(s, 200, "Appreciation"));
}

TEST(Plots, EnterEscapeAndTheOkButtonClose) {
    for (const std::string &close :
         {std::string("key Enter\n"), std::string("key Esc\n"), th::click(PLOT_OK_BUTTON)}) {
        const th::Snapshot s =
            statistics({bought(1985, 1), bought(1990, 2)}, std::string("key P\n") + close, close);
        EXPECT_FALSE(text_shown(s, 170, 262, "Purchase Activity", LIGHTBLUE)) << close;
        EXPECT_EQ(plot_pixels(s), 0) << close;
        EXPECT_TRUE(entry_selected(s, 180, "Purchasing")) << close;
    }
}

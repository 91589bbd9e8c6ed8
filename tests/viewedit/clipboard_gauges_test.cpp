// The clipboard window (IN and OUT) and the quick gauges' stars.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "collection/data_file.h"
#include "collection/hoardix_finance.h"
#include "collection/record_store.h"
#include "scenario.h"
#include "scroll/windows.h"
#include "support/harness.h"
#include "viewedit/viewedit.h"

using namespace hoardix;

namespace {

// A start equal to the number of records selects the blank slot, which the gauge tests use as
// well.
vt::Scene scene_of(const std::vector<std::string> &records, int start) {
    vt::Scene s;
    s.data = vt::data_file(records);
    s.start_slot = start;
    return s;
}

TEST(Clipboard, CopyInOnOneRecordAndOutOnAnother) {
    const auto coins = vt::five_coins();
    auto pasted = coins;
    // The Nickel is taken in at slot 1, two Ups lead to slot 3, and OUT writes it over the Quarter
    // there. The expected list is built the same way, with the other four records untouched.
    pasted[3] = coins[1];
    const struct {
        const char *name;
        std::vector<std::string> steps;
    } cases[] = {
        {"keys", {"key C", "key I", "key Up", "key Up", "key C", "key O"}},
        {"lower-case keys", {"key c", "key i", "key Up", "key Up", "key c", "key o"}},
        {"buttons",
         {"click 67 430", "move 67 430", th::click(CLIPBOARD_IN_BUTTON), "key Up", "key Up",
          "click 67 430", "move 67 430", th::click(CLIPBOARD_OUT_BUTTON)}},
    };
    for (const auto &c : cases) {
        // The table is const, so the steps are copied before the Escape that leaves the browser is
        // added.
        auto steps = c.steps;
        steps.push_back("key Esc");
        const auto out = vt::run(scene_of(coins, 1), vt::script(steps), [] { ViewOps(); });
        ASSERT_EQ(out.status, 0) << c.name << ": " << out.err;
        // The paste is still unsaved at this point, so the result is read from the records the
        // program holds and not from COINS.ZDB.
        EXPECT_EQ(out.file("store.txt"), vt::data_file(pasted)) << c.name;
        EXPECT_EQ(out.state.at("ctype"), "Nickel") << c.name;
        EXPECT_EQ(out.num("RecordNum"), 3) << c.name;
        // A paste is a change: it is marked unsaved and the totals follow
        // (the Quarter's 30 and 40 replaced by the Nickel's 15 and 10).
        EXPECT_EQ(out.num("editflag"), 1) << c.name;
        // The file's value goes from 249 to 249 - 30 + 15 = 234, and the amount paid from 172.50
        // to 172.50 - 40 + 10 = 142.50.
        EXPECT_EQ(out.state.at("filevalue"), "234.00") << c.name;
        EXPECT_EQ(out.state.at("paidout"), "142.50") << c.name;
    }
}

TEST(Clipboard, ClosingWithoutAChoiceChangesNothing) {
    const auto coins = vt::five_coins();
    for (const std::string &close :
         {std::string("key Esc"), std::string("key Enter"),
          th::click(close_box(CLIPBOARD_WINDOW.left, CLIPBOARD_WINDOW.top))}) {
        // The z is neither IN nor OUT and must be ignored with the window still open. After it,
        // one step closes the clipboard window and the last Escape leaves the browser.
        const auto out =
            vt::run(scene_of(coins, 2), vt::script({"key C", "key z", close, "key Esc"}),
                    [] { ViewOps(); });
        ASSERT_EQ(out.status, 0) << close << ": " << out.err;
        EXPECT_EQ(out.file("store.txt"), vt::data_file(coins)) << close;
        // Opening the file left its first record in the clipboard.
        EXPECT_EQ(out.state.at("ctype"), "Penny") << close;
        EXPECT_EQ(out.num("editflag"), 0) << close;
    }
}

TEST(Clipboard, LongCommentIsCopiedWholeAndShownCut) {
    auto coins = vt::five_coins();
    const std::string forty = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    coins[0] = "Penny|Indian Head|Mint|Box 1|" + forty + "|1901|2|1985|0|4|1|2.5|4";
    // OUT is used without an IN before it, so slot 2 receives the record that opening the file put
    // in the clipboard, the first one. Its 40-character comment must arrive complete, since the
    // cut to 32 applies to the display alone.
    auto pasted = coins;
    pasted[2] = coins[0];
    const auto out =
        vt::run(scene_of(coins, 2), vt::script({"key C", "snap clipboard.png", "key O", "key Esc"}),
                [] { ViewOps(); });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.file("store.txt"), vt::data_file(pasted));
    // The window shows the first record, its comment cut to 32 characters.
    EXPECT_EQ(th::compare_golden(out.dir + "/clipboard.png", "viewedit_clipboard.png"), "");
}

// Reads the whitespace-separated rows of the star glyph back into numbers. It stops at the first
// thing that is not a number, and an empty text gives an empty list.
std::vector<int> parse_list(const std::string &text) {
    std::vector<int> v;
    std::istringstream in(text);
    int n;
    while (in >> n)
        v.push_back(n);
    return v;
}

// The last four numbers are the x positions expected for the stars: the record's price and value
// on the upper row, then its shares of the total paid and of the file's total value on the lower
// row.
struct GaugeCase {
    const char *name;
    std::vector<std::pair<int, int>> money; // price and value of each record
    int slot;
    int xP, xV, xPaid, xFile;
};

// Records are numbered from Coin0 and differ only in name, price and value, so nothing else can
// move a star. The amounts are whole numbers; a fraction needs a record written by hand.
std::vector<std::string> priced(const std::vector<std::pair<int, int>> &money) {
    std::vector<std::string> records;
    records.reserve(money.size());
    int i = 0;
    for (const auto &[p, v] : money)
        records.push_back("Coin" + std::to_string(i++) + "|d|m|l||1900|1|1990|0|3|1|" +
                          std::to_string(p) + "|" + std::to_string(v));
    return records;
}

TEST(QuickGauges, StarPositions) {
    // The left scales run from 140 to 280 and the right ones from 320 to 460. In the first case
    // the price 60 stands at 140 + (60 - 10) = 190 and the value 140 at 320 + 140 / 2 = 390. The
    // value is 28 % of the file's 500, or 39.2 pixels, cut to 39, which gives 359. With equal
    // prices there is no span to divide by, and the star stays at the left end.
    const GaugeCase cases[] = {
        // Prices 10 to 150: one pixel a unit. Values 0 to 280: half a pixel.
        // The lower scales give 140 pixels to the whole file: 60 of 300
        // paid is 20 %, 28 pixels.
        {"middle price", {{10, 0}, {60, 140}, {150, 280}, {80, 80}}, 1, 190, 390, 168, 359},
        {"highest price", {{10, 0}, {60, 140}, {150, 280}, {80, 80}}, 2, 280, 460, 210, 398},
        // 140 / 100 in single precision lies just below 1.4.
        {"prices 10 to 110", {{10, 10}, {60, 60}, {110, 110}}, 1, 209, 389, 186, 366},
        {"top of 10 to 110", {{10, 10}, {60, 60}, {110, 110}}, 2, 279, 459, 225, 405},
        {"all equal", {{50, 20}, {50, 20}, {50, 20}}, 0, 140, 320, 186, 366},
        // Nothing paid: the paid star stays at the left end.
        {"nothing paid", {{0, 50}, {0, 150}}, 1, 140, 459, 140, 424},
        // A whole file's worth stands at the "100" mark.
        {"one record", {{40, 90}}, 0, 140, 320, 280, 460},
        // The blank slot after the last record: price 0 below the lowest.
        {"blank slot", {{10, 0}, {60, 140}, {150, 280}, {80, 80}}, 4, 130, 320, 140, 320},
    };
    for (const GaugeCase &c : cases) {
        const auto out = vt::run(scene_of(priced(c.money), c.slot),
                                 vt::script({"click 550 300", "move 550 300", "snap gauges.png",
                                             "key Enter", "key Esc"}),
                                 [] {
                                     // The run hands its results back as text, so the glyph's rows
                                     // travel as numbers with spaces between them and parse_list
                                     // restores them.
                                     std::string glyph;
                                     for (int row : vt::star_glyph())
                                         glyph += std::to_string(row) + " ";
                                     vt::report("glyph", glyph);
                                     ViewOps();
                                 });
        ASSERT_EQ(out.status, 0) << c.name << ": " << out.err;
        const auto glyph = parse_list(out.state.at("glyph"));
        th::Snapshot png;
        ASSERT_TRUE(th::read_snapshot(out.dir + "/gauges.png", png)) << c.name;
        // Each scale is searched in its own band of x, split at 300, because two stars share a
        // row. Comparing with a list of one element also fails if a second star is left in the
        // band.
        EXPECT_EQ(vt::stars_at(png, glyph, 260, 100, 299), std::vector<int>{c.xP}) << c.name;
        EXPECT_EQ(vt::stars_at(png, glyph, 260, 300, 496), std::vector<int>{c.xV}) << c.name;
        EXPECT_EQ(vt::stars_at(png, glyph, 320, 100, 299), std::vector<int>{c.xPaid}) << c.name;
        EXPECT_EQ(vt::stars_at(png, glyph, 320, 300, 496), std::vector<int>{c.xFile}) << c.name;
        EXPECT_EQ(out.num("editflag"), 0) << c.name;
    }
}

TEST(QuickGauges, ExtremeAmountsKeepTheStarsInTheWindow) {
    // Amounts at the ends of single precision: the spans and totals reach
    // infinity or almost nothing, and the stars still stand inside the
    // window (x 104 to 488), one on each scale.
    const struct {
        const char *name;
        std::vector<std::pair<float, float>> money;
    } sets[] = {
        {"tiny", {{1e-45f, 1e-45f}, {2e-45f, 0.0f}}},
        {"huge", {{3e38f, -3e38f}, {-3e38f, 3e38f}, {1e-45f, 1.0f}}},
        {"negative", {{-5.0f, -7.0f}, {-1.0f, -2.0f}}},
    };
    for (const auto &set : sets) {
        // The bound is inclusive so that the blank slot after the last record is tried too.
        for (int slot = 0; slot <= static_cast<int>(set.money.size()); ++slot) {
            vt::Scene s;
            // These amounts of 1 merely give the file the right number of records; the extreme
            // ones are put into the loaded arrays below.
            s.data =
                vt::data_file(priced(std::vector<std::pair<int, int>>(set.money.size(), {1, 1})));
            s.start_slot = slot;
            const auto money = set.money;
            const auto out = vt::run(s,
                                     vt::script({"click 550 300", "move 550 300", "snap gauges.png",
                                                 "key Esc", "key Esc"}),
                                     [&] {
                                         for (std::size_t i = 0; i < money.size(); ++i) {
                                             price[i] = money[i].first;
                                             value[i] = money[i].second;
                                         }
                                         // The amounts were written straight into the arrays, so
                                         // the totals still belong to the loaded file until this
                                         // call. It has to come before ViewOps, which draws from
                                         // them.
                                         GlobalFinance();
                                         std::string glyph;
                                         for (int row : vt::star_glyph())
                                             glyph += std::to_string(row) + " ";
                                         vt::report("glyph", glyph);
                                         ViewOps();
                                     });
            ASSERT_EQ(out.status, 0) << set.name << " slot " << slot << ": " << out.err;
            th::Snapshot png;
            ASSERT_TRUE(th::read_snapshot(out.dir + "/gauges.png", png));
            const auto glyph = parse_list(out.state.at("glyph"));
            for (int y : {260, 320}) {
                // The search runs from 96 to 500, wider than the permitted 104 to 488, so a star
                // slightly outside is found and reported.
                const auto stars = vt::stars_at(png, glyph, y, 96, 500);
                // Without this check a row with no star would pass, since the loop over the
                // positions would have nothing to test.
                EXPECT_GE(stars.size(), 1u) << set.name << " slot " << slot << " row " << y;
                for (int x : stars) {
                    EXPECT_GE(x, 104) << set.name << " slot " << slot;
                    EXPECT_LE(x, 488) << set.name << " slot " << slot;
                }
            }
        }
    }
}

TEST(QuickGauges, WindowAndItsLabels) {
    // A lowest price of 9.5 is labelled 10.
    auto records = priced({{0, 4}, {60, 140}, {150, 280}});
    // The first record is replaced by hand because priced takes whole numbers only. Its 9.5 is the
    // lowest of the three prices and so becomes the label at the left end.
    records[0] = "Coin0|d|m|l||1900|1|1990|0|3|1|9.5|4";
    // The snapshot is taken before the x and the click on the close box, so the golden image shows
    // the window untouched by them.
    const auto out = vt::run(
        scene_of(records, 1),
        vt::script({"click 550 300", "move 550 300", "snap gauges.png", "key x",
                    th::click(close_box(GAUGES_WINDOW.left, GAUGES_WINDOW.top)), "key Esc"}),
        [] { ViewOps(); });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(th::compare_golden(out.dir + "/gauges.png", "viewedit_gauges.png"), "");
}

} // namespace

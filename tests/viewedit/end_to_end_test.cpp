// Browsing, editing, deleting, the clipboard and the gauges through the
// whole program: Open, View/Edit, the browser's keys and clicks, Save and
// Quit, with the data file checked byte for byte afterwards.
#include <gtest/gtest.h>

#include <sstream>

#include "scenario.h"
#include "support/harness.h"

namespace {

const std::string kLogo = "key Enter\n";
const std::string kOpen = "key F\nkey O\nkey Enter\n";
const std::string kSave = "key F\nkey S\nkey Esc\n";
const std::string kQuit = "key F\nkey Q\n";
const std::string kBanner = "          Hoardix! VGA GRAPHICS Version 2.0\n\r"
                            " We hope you enjoyed this program and can use it.\n\r";

// A program directory with type A and COINS.ZDB holding the records.
std::string progdir(const std::vector<std::string> &records) {
    std::string dir = th::scratch_dir();
    th::write_file(dir + "/SUPPORT.000", "A\r\n");
    th::write_file(dir + "/FIELDS.00A", vt::field_names());
    th::write_file(dir + "/support.00A", vt::pick_list({"Proof", "Mint", "Circulated"}));
    th::write_file(dir + "/COINS.ZDB", vt::data_file(records));
    return dir;
}

th::RunResult run(const std::string &dir, const std::string &steps) {
    return th::run_headless(th::hoardix_bin(), dir, (kLogo + kOpen + steps + kQuit));
}

using vt::numbered;

std::vector<std::string> without(std::vector<std::string> records, std::size_t i) {
    records.erase(records.begin() + static_cast<long>(i));
    return records;
}

TEST(ViewEditEndToEnd, BrowseToTheBlankSlotAddARecordAndSave) {
    const auto coins = vt::five_coins();
    const std::string dir = progdir(coins);
    const auto r = run(dir, "key V\n"
                            "key Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\n"
                            "key E\ntype Eagle\nkey Enter\n"
                            "key Down\nkey Down\ntype 1995x\nkey Enter\n"
                            "key Esc\n"
                            "key Down\nkey Down\nkey F\nkey Esc\n" +
                                kSave);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kBanner);
    auto expected = coins;
    expected.push_back("Eagle|||||1995|1|0|0|1|0|0|0");
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), vt::data_file(expected));
}

TEST(ViewEditEndToEnd, EditingParsesTheTypedNumbers) {
    const auto coins = vt::five_coins();
    const std::string dir = progdir(coins);
    // Row 3 "1995x", row 8 "70000", row 9 "12.345", row 10 "abc", row 6
    // "2.675", each typed on the first coin.
    const auto r = run(dir, "key V\nkey E\n"
                            "key Down\nkey Down\ntype 1995x\nkey Enter\n"
                            "key Down\nkey Down\nkey Down\ntype 2.675\nkey Enter\n"
                            "key Down\nkey Down\ntype 70000\nkey Enter\n"
                            "key Down\ntype 12.345\nkey Enter\n"
                            "key Down\ntype abc\nkey Enter\n"
                            "key Esc\nkey Esc\n" +
                                kSave);
    ASSERT_EQ(r.status, 0) << r.err;
    auto expected = coins;
    expected[0] = "Penny|Indian Head|Mint|Box 1||1995|2|4464|2.675|4|1|12.345|0";
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), vt::data_file(expected));
}

TEST(ViewEditEndToEnd, DeleteTheFirstAMiddleAndTheLastRecord) {
    const auto coins = vt::five_coins();
    const std::string dir = progdir(coins);
    // Penny first; then Dime, at slot 1 of what is left; then Last: Half.
    const auto r = run(dir, "key V\nkey D\nkey Up\nkey D\nkey L\nkey D\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kBanner);
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), vt::data_file({coins[1], coins[3]}));
}

TEST(ViewEditEndToEnd, PageJumpAndThumbDropChooseTheRecordDeleted) {
    const struct {
        const char *name;
        int records;
        std::string steps;
        std::size_t deleted;
    } cases[] = {
        // 25 records: a page of two slots from the first.
        {"page toward the end", 25, "move 629 200\nclick 629 200\nkey D\n", 2},
        {"page back", 25, "move 629 200\nclick 629 200\nclick 629 200\nclick 629 425\nkey D\n", 2},
        // Ten records: the drop at 229 is nearest slot 5's thumb.
        {"thumb drop", 10,
         "move 629 428\npress 629 428\nmove 629 300\nmove 629 229\nrelease\nkey D\n", 5},
    };
    for (const auto &c : cases) {
        const auto records = numbered(c.records);
        const std::string dir = progdir(records);
        const auto r = run(dir, "key V\n" + c.steps + "key Esc\n");
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), vt::data_file(without(records, c.deleted)))
            << c.name;
    }
}

TEST(ViewEditEndToEnd, ClipboardInAndOut) {
    const auto coins = vt::five_coins();
    const std::string dir = progdir(coins);
    const auto r =
        run(dir, "key V\nkey Up\nkey C\nkey I\nkey Up\nkey Up\nkey C\nkey O\nkey Esc\n" + kSave);
    ASSERT_EQ(r.status, 0) << r.err;
    auto expected = coins;
    expected[3] = coins[1];
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), vt::data_file(expected));
}

TEST(ViewEditEndToEnd, PasteMarksTheCollectionChanged) {
    // Quit after a paste asks first; No leaves the program running, so the
    // script runs out (status 3) with the file as it was.
    const auto coins = vt::five_coins();
    const std::string dir = progdir(coins);
    const auto r = th::run_headless(
        th::hoardix_bin(), dir,
        (kLogo + kOpen + "key V\nkey Up\nkey C\nkey O\nkey Esc\n" + kQuit + "key N\n"));
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), vt::data_file(coins));
}

TEST(ViewEditEndToEnd, BrowserScreenAndGaugeStars) {
    // The star's shape comes from the font, read in a child on the headless
    // screen.
    std::vector<int> glyph;
    const auto g = vt::run(vt::Scene{vt::data_file(vt::five_coins())}, "", [] {
        std::string rows;
        for (int row : vt::star_glyph())
            rows += std::to_string(row) + " ";
        vt::report("glyph", rows);
    });
    ASSERT_EQ(g.status, 0) << g.err;
    std::istringstream in(g.state.at("glyph"));
    for (int n; in >> n;)
        glyph.push_back(n);

    const std::string dir = progdir(vt::five_coins());
    const std::string browse = dir + "-browse.png";
    const std::string gauges = dir + "-gauges.png";
    const auto r = run(dir, "key V\nkey Up\nkey Up\nsnap " + browse + "\nclick 550 300\nsnap " +
                                gauges + "\nkey Enter\nkey Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::compare_golden(browse, "viewedit_browse.png"), "");
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(gauges, s));
    // The Dime: price 20 of 2.5 to 100, value 50 of 4 to 150; 20 of 172.5
    // paid and 50 of 249 worth, on 140-pixel scales.
    EXPECT_EQ(vt::stars_at(s, glyph, 260, 100, 299), std::vector<int>{140 + 25});
    EXPECT_EQ(vt::stars_at(s, glyph, 260, 300, 496), std::vector<int>{320 + 44});
    EXPECT_EQ(vt::stars_at(s, glyph, 320, 100, 299), std::vector<int>{140 + 16});
    EXPECT_EQ(vt::stars_at(s, glyph, 320, 300, 496), std::vector<int>{320 + 28});
}

} // namespace

// "Records:" counts the records: leaving the record editor or pasting
// raises the count only when the blank slot after the last record now holds
// a record, and Basic Stats averages over the records counted. Each case runs
// the whole program and reads the main screen and the statistics box back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"
#include "support/harness.h"
#include "utils/utils_fixture.h"

namespace {

using ut::kBlack;
using ut::kLightBlue;
using ut::ten;

ut::Rec coin(const std::string &type, double price, double value) {
    ut::Rec r;
    r.type = type;
    r.price = price;
    r.value = value;
    return r;
}

// Three records: prices 10, 20 and 30, values 20, 40 and 60.
const std::vector<ut::Rec> kThree = {coin("Penny", 10, 20), coin("Nickel", 20, 40),
                                     coin("Dime", 30, 60)};

// In the record editor: the type on row 1, then the price on row 9.
const std::string kTypeEagleAt40 =
    vt::script({"key E", "type Eagle", "key Enter", "key Down", "key Down", "key Down", "key Down",
                "key Down", "key Down", "key Down", "key Down", "type 40", "key Enter", "key Esc"});
// The editor opened and left without a change.
const std::string kLeaveAtOnce = "key E\nkey Esc\n";
// The clipboard's OUT; after Open the clipboard holds the first record.
const std::string kPaste = "key C\nkey O\n";
// From the first record: the last one, then the blank slot after it.
const std::string kToBlankSlot = "key L\nkey Up\n";

struct CountCase {
    const char *name;
    std::string steps; // in the browser of the open collection
    int records;       // "Records:" once the browser is left
    const char *price, *value, *change;
};

struct Shown {
    th::Snapshot main, stats;
};

// Runs start + steps, leaves the browser, snaps the main screen, opens Basic
// Stats and snaps it.
Shown run_case(const std::string &dir, const std::string &start, const std::string &steps) {
    const std::string main = ut::snap_file(dir, "main.png"),
                      stats = ut::snap_file(dir, "stats.png");
    const auto r = ut::run(dir, start + "key V\n" + steps + "key X\nsnap " + main +
                                    "\nmove 600 470\nkey U\nkey S\nkey B\nsnap " + stats +
                                    "\nmove 600 470\nkey Enter\n");
    EXPECT_EQ(r.status, 3) << r.err;
    Shown s;
    EXPECT_TRUE(th::read_snapshot(main, s.main));
    EXPECT_TRUE(th::read_snapshot(stats, s.stats));
    return s;
}

void expect_shown(const Shown &s, const CountCase &c) {
    const std::string count = std::to_string(c.records) + " ";
    EXPECT_TRUE(th::text_shown(s.main, 433, 103, count, kLightBlue))
        << "Records: " << th::read_text(s.main, 433, 103, 4, kLightBlue);
    const struct {
        int y;
        std::string text;
    } figures[] = {{230, std::string("AVG Price :  ") + ten(c.price)},
                   {245, std::string("AVG Value :  ") + ten(c.value)},
                   {260, std::string("AVG Change:  ") + ten(c.change)}};
    for (const auto &f : figures)
        EXPECT_TRUE(th::text_shown(s.stats, 320, f.y, f.text, kBlack))
            << th::read_text(s.stats, 320, f.y, 24, kBlack);
}

TEST(RecordCount, LeavingTheEditorAndPastingCountOnlyARecordAdded) {
    const CountCase cases[] = {
        {"the editor left without a change", kLeaveAtOnce, 3, "20.00", "40.00", "20.00"},
        {"the editor left twice without a change", kLeaveAtOnce + kLeaveAtOnce, 3, "20.00", "40.00",
         "20.00"},
        {"a record changed", "key E\nkey Down\ntype worn\nkey Enter\nkey Esc\n", 3, "20.00",
         "40.00", "20.00"},
        {"a record added into the blank slot", kToBlankSlot + kTypeEagleAt40, 4, "25.00", "30.00",
         "5.00"},
        {"a record added after a look into the editor",
         kLeaveAtOnce + kToBlankSlot + kTypeEagleAt40, 4, "25.00", "30.00", "5.00"},
        {"a one-letter type in the blank slot",
         kToBlankSlot + "key E\ntype E\nkey Enter\nkey Esc\n"
                        "key Enter\n",
         3, "20.00", "40.00", "20.00"},
        {"a paste over a record", "key Up\n" + kPaste, 3, "16.67", "33.33", "16.67"},
        {"a paste into the blank slot", kToBlankSlot + kPaste, 4, "17.50", "35.00", "17.50"},
        {"a paste into the blank slot after a look into the editor",
         kLeaveAtOnce + kToBlankSlot + kPaste, 4, "17.50", "35.00", "17.50"},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = ut::make_progdir(kThree, c.name);
        expect_shown(run_case(dir, ut::kOpen, c.steps), c);
    }
}

TEST(RecordCount, ANewCollectionCountsItsFirstRecordOnce) {
    const std::string make_new = "key Enter\nkey F\nkey N\ntype NEWC\nkey Enter\n";
    const CountCase cases[] = {
        {"nothing typed", kLeaveAtOnce, 1, "0.00", "0.00", "0.00"},
        {"the first record typed", kTypeEagleAt40, 1, "40.00", "0.00", "-40.00"},
        {"the first and a second record typed", kTypeEagleAt40 + "key Up\n" + kTypeEagleAt40, 2,
         "40.00", "0.00", "-40.00"},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = ut::make_progdir(kThree, c.name);
        expect_shown(run_case(dir, make_new, c.steps), c);
    }
}

} // namespace

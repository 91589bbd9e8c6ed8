// The record editor: typed values, pick lists, the highlight, and the rule
// that admits a record typed into the blank slot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "collection/hoardix_data_file.h"
#include "collection/hoardix_finance.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "scenario.h"
#include "support/harness.h"
#include "viewedit/viewedit.h"

using namespace hoardix;

namespace {

// The editor is opened from the browser with E and both are left with
// Escape; the steps in between are the case's.
std::string in_editor(const std::vector<std::string> &steps) {
    std::vector<std::string> all = {"key E"};
    all.insert(all.end(), steps.begin(), steps.end());
    all.push_back("key Esc");
    all.push_back("key Esc");
    return vt::script(all);
}

// The highlight starts on row 1, so n presses reach row n + 1: downs(8, ...) works on row 9, the
// price.
std::vector<std::string> downs(int n, std::vector<std::string> then) {
    std::vector<std::string> steps(static_cast<std::size_t>(n), "key Down");
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

// Runs the browser until the script leaves it, then reports the fields of the current record as
// text. The slot is read after ViewOps returns, because browsing may have changed it.
void browse_and_report() {
    ViewOps();
    const int s = RecordNum;
    char text[64];
    vt::report("type", type[s]);
    vt::report("desc", desc[s]);
    vt::report("mfgyear", mfgyear[s]);
    vt::report("period", period[s]);
    vt::report("cond", cond[s]);
    vt::report("date", date[s]);
    // Nine significant digits tell any two floats apart, so the stored rounding becomes visible:
    // 12.345 reads back as 12.3450003.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(price[s]));
    vt::report("price", text);
    vt::report("comment", comment[s]);
}

// Slots 0 to 4 hold the five coins, so a start of 5 opens the browser on the blank slot.
vt::Scene coins(int start = 0) {
    vt::Scene s;
    s.data = vt::data_file(vt::five_coins());
    s.start_slot = start;
    return s;
}

// The stored value is compared as reported text, which lets one table cover text, whole-number and
// price fields.
struct TypedCase {
    const char *name;
    std::vector<std::string> steps;
    const char *field;
    std::string stored;
};

TEST(RecordEditor, TypedValuesFollowTheRowRules) {
    // Whole numbers keep 16 bits: 70000 - 65536 = 4464. The entry field stops at 20 characters for
    // the type, so U is dropped, and at 50 for the comment. Up on row 1 wraps to row 13. The
    // clicks land five pixels below a row's top: 185 is 120 + 20 * 3 + 5, row 3.
    const TypedCase cases[] = {
        {"year with trailing letter", downs(2, {"type 1995x", "key Enter"}), "mfgyear", "1995"},
        {"year of letters", downs(2, {"type abc", "key Enter"}), "mfgyear", "0"},
        {"year beyond 16 bits", downs(2, {"type 70000", "key Enter"}), "mfgyear", "4464"},
        {"price in single precision", downs(8, {"type 12.345", "key Enter"}), "price",
         "12.3450003"},
        {"price rounding down", downs(8, {"type 2.675", "key Enter"}), "price", "2.67499995"},
        {"type cut at 20",
         {"type ABCDEFGHIJKLMNOPQRSTU", "key Enter"},
         "type",
         "ABCDEFGHIJKLMNOPQRST"},
        {"comment up from row 1",
         {"key Up", "type " + std::string(55, 'c'), "key Enter"},
         "comment",
         std::string(50, 'c')},
        {"escape keeps the entry", downs(7, {"type 1999", "key Esc"}), "date", "1999"},
        {"backspace", {"key Down", "type Buffy", "key Backspace", "key Enter"}, "desc", "Buff"},
        {"enter on row 13 goes to row 1",
         {"key Up", "key Enter", "type Cent", "key Enter"},
         "type",
         "Cent"},
        {"click on row 3",
         {"click 200 185", "move 200 185", "type 1776", "key Enter"},
         "mfgyear",
         "1776"},
        {"click on row 13",
         {"click 250 385", "move 250 385", "type note", "key Enter"},
         "comment",
         "note"},
        {"text typed on row 4 is dropped", downs(3, {"type zz", "key Enter"}), "period", "2"},
    };
    for (const TypedCase &c : cases) {
        const auto out = vt::run(coins(), in_editor(c.steps), browse_and_report);
        ASSERT_EQ(out.status, 0) << c.name << ": " << out.err;
        EXPECT_EQ(out.state.at(c.field), c.stored) << c.name;
        // The flag is expected even where Escape ended the entry, and where text typed on row 4
        // changed no field.
        EXPECT_EQ(out.num("editflag"), 1) << c.name;
    }
}

TEST(RecordEditor, PricesShowWithTwoDecimals) {
    // The panel rounds the stored float, not the typed decimal. 12.345 is held as slightly more
    // and shows 12.35; 2.675 is held as slightly less, 2.67499995, and shows 2.67.
    for (const auto &c : {std::pair{"12.345", "     12.35"}, {"2.675", "      2.67"}}) {
        const char *typed = c.first;
        const char *shown = c.second;
        const auto out =
            vt::run(coins(), in_editor(downs(8, {std::string("type ") + typed, "key Enter"})), [&] {
                ViewOps();
                vt::report("shown", vt::text_shown(180, 300, shown, BLUE));
            });
        ASSERT_EQ(out.status, 0) << out.err;
        EXPECT_EQ(out.num("shown"), 1) << typed;
    }
}

// The spellings are the text of a pick list file, and the last member tells whether the choice
// should mark the collection as changed.
struct PickCase {
    const char *name;
    std::string spellings;
    std::vector<std::string> steps;
    const char *field;
    int stored;
    int editflag;
};

TEST(RecordEditor, PickLists) {
    // The first line gives the number of spellings, and the spellings follow one to a line.
    const std::string three = "3\r\nProof\r\nMint\r\nCirculated\r\n";
    // An opened list starts at its first entry, not at the stored one, so Enter, Down, Enter picks
    // number 2. Picking the value already held leaves editflag at 0. With a single spelling one
    // Enter on the row is enough, and with none the record gets number 1. Seven presses of Up from
    // row 1 pass 13, 12, 11, 10, 9 and 8 and stop on row 7, the grade.
    const PickCase cases[] = {
        // Penny holds spelling 2 and grade 4.
        {"third spelling", three, downs(3, {"key Enter", "key Down", "key Down", "key Enter"}),
         "period", 3, 1},
        {"the stored spelling again", three, downs(3, {"key Enter", "key Down", "key Enter"}),
         "period", 2, 0},
        {"spelling by click",
         three,
         {"click 200 205", "move 200 205", "key Enter"},
         "period",
         1,
         1},
        {"one spelling", "1\r\nOnly\r\n", downs(3, {"key Enter"}), "period", 1, 1},
        {"no spelling", "0\r\n", downs(3, {"key Enter", "key Enter"}), "period", 1, 1},
        {"second grade", three, downs(6, {"key Enter", "key Down", "key Enter"}), "cond", 2, 1},
        {"the stored grade again", three,
         downs(6, {"key Enter", "key Down", "key Down", "key Down", "key Enter"}), "cond", 4, 0},
        {"grade by click", three, {"click 200 265", "move 200 265", "key Enter"}, "cond", 1, 1},
        {"grade from row 1 upward",
         three,
         {"key Up", "key Up", "key Up", "key Up", "key Up", "key Up", "key Up", "key Enter",
          "key Enter"},
         "cond",
         1,
         1},
    };
    for (const PickCase &c : cases) {
        vt::Scene s = coins();
        // Replaces the scene's own list, so that each case decides how many spellings the editor
        // can offer.
        s.spellings = c.spellings;
        const auto out = vt::run(s, in_editor(c.steps), browse_and_report);
        ASSERT_EQ(out.status, 0) << c.name << ": " << out.err;
        EXPECT_EQ(out.num(c.field), c.stored) << c.name;
        EXPECT_EQ(out.num("editflag"), c.editflag) << c.name;
    }
}

TEST(RecordEditor, HighlightWrapsAndLeavesWithoutHighlight) {
    auto coins5 = vt::five_coins();
    // Penny gets a comment here because an empty row 13 would have no pixels to show its colour.
    // The file keeps the texts first and the numbers after them, in another order than the panel:
    // year, spelling, date, percentage, grade, stock, price, value.
    coins5[0] = "Penny|Indian Head|Mint|Box 1|note|1901|2|1985|0|4|1|2.5|4";
    vt::Scene s;
    s.data = vt::data_file(coins5);
    const auto out =
        vt::run(s, vt::script({"key E", "key Up", "snap row13.png", "key Esc", "key Esc"}), [] {
            ViewOps();
            // After the editor is left, row 13 must be back in blue and the hint under the bar
            // gone, hence the expected 0 for the hint.
            vt::report("plain", vt::text_shown(180, 380, "note", BLUE));
            vt::report("hint", vt::text_shown(130, 445, "Use", BLACK));
        });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.num("plain"), 1);
    EXPECT_EQ(out.num("hint"), 0);
    // The highlighted state exists only while the editor is open, so it is judged from the picture
    // the script took, not from the final screen.
    th::Snapshot snap;
    ASSERT_TRUE(th::read_snapshot(out.dir + "/row13.png", snap));
    // Counts pixels of one colour in an inclusive rectangle. A row that is drawn in one colour has
    // some pixels of it and none of the other.
    auto count = [&](int colour, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                n += snap.at(x, y) == colour;
        return n;
    };
    // Up on row 1 highlights row 13; row 1 is blue again.
    EXPECT_GT(count(12, 180, 380, 211, 387), 0);
    EXPECT_EQ(count(1, 180, 380, 211, 387), 0);
    EXPECT_EQ(count(12, 180, 140, 219, 147), 0);
    EXPECT_GT(count(1, 180, 140, 219, 147), 0);
    // The hint under the bar, and the EDIT button pressed in (its top edge
    // black, not white).
    EXPECT_GT(count(0, 130, 445, 505, 452), 0);
    EXPECT_EQ(snap.at(450, 421), 0);
}

TEST(RecordEditor, AFullEntryLeavesNoCursorBehind) {
    // Twenty characters put the entry field's cursor at x 340 to 347.
    const auto out = vt::run(coins(), in_editor({"type ABCDEFGHIJKLMNOPQRST", "key Enter"}), [] {
        ViewOps();
        int red = 0;
        // The area spans 21 character cells, the twenty letters and the cursor's cell after them,
        // and reaches below the letters to catch a low cursor.
        for (int y = 140; y <= 151; ++y)
            for (int x = 180; x <= 347; ++x)
                red += getpixel(x, y) == 12;
        vt::report("red", red);
        vt::report("shown", vt::text_shown(180, 140, "ABCDEFGHIJKLMNOPQRST", BLUE));
    });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.num("red"), 0);
    EXPECT_EQ(out.num("shown"), 1);
}

TEST(RecordEditor, LeavingAdmitsARecordTypedIntoTheBlankSlot) {
    const auto coins5 = vt::five_coins();
    // Just the type and price are typed. The spelling and grade are 1 because a blank slot starts
    // with them, and the other numbers are 0.
    const std::string eagle = "Eagle|||||0|1|0|0|1|0|20|0";
    const struct {
        const char *name;
        int start;
        std::string script;
        // This is the last used slot, not the number of records: 4 stands for five coins and 5 for
        // six.
        int filecount;
        std::vector<std::string> saved;
        const char *paidout;
    } cases[] = {
        {"a new record", 5, in_editor([] {
             // Enter after typing on row 1 leaves the highlight there, so the eight Downs that
             // follow still reach the price on row 9.
             std::vector<std::string> steps = {"type Eagle", "key Enter"};
             for (const auto &step : downs(8, {"type 20", "key Enter"}))
                 steps.push_back(step);
             return steps;
         }()),
         5,
         [&] {
             auto r = coins5;
             r.push_back(eagle);
             return r;
         }(),
         // The totals are worked out before the record is counted.
         "172.50"},
        // Leaving tells that the record will not be saved; Enter closes the
        // message.
        {"a one-letter type is not saved", 5,
         vt::script({"key E", "type E", "key Enter", "key Esc", "key Enter", "key Esc"}), 4, coins5,
         "172.50"},
        // Only a record in the blank slot raises the count.
        {"leaving at once adds nothing", 0, in_editor({}), 4, coins5, "172.50"},
        {"nor leaving twice", 0, vt::script({"key E", "key Esc", "key E", "key Esc", "key Esc"}), 4,
         coins5, "172.50"},
        {"leaving by the EXIT button", 0,
         vt::script({"key E", th::click(OPS_EXIT_BUTTON), "key Esc"}), 4, coins5, "172.50"},
        {"the right part of EDIT", 0,
         vt::script({"click 470 430", "move 470 430", "key Esc", "key Esc"}), 4, coins5, "172.50"},
    };
    for (const auto &c : cases) {
        vt::Scene s = coins(c.start);
        const auto out = vt::run(s, c.script, [] {
            // The file is saved whether or not anything was edited, so each case can compare all
            // its bytes and a record wrongly admitted or lost would show.
            ViewOps();
            save_data_file(currentdatafile);
        });
        ASSERT_EQ(out.status, 0) << c.name << ": " << out.err;
        EXPECT_EQ(out.num("filecount"), c.filecount) << c.name;
        // Comparing the whole file also proves that the five old coins were left untouched.
        EXPECT_EQ(out.file("COINS.ZDB"), vt::data_file(c.saved)) << c.name;
        EXPECT_EQ(out.state.at("paidout"), c.paidout) << c.name;
    }
}

TEST(RecordEditor, TheLastSlotOfTheStoreIsTheEnd) {
    // 1999 records and the blank slot 1999: a data file gives back 1999
    // records at most, so the editor refuses to add a 2000th (it would be
    // lost at the next Open) and browsing goes no further.
    vt::Scene s;
    // The store is filled directly by the body below, so the data file can start empty.
    s.data = vt::data_file({});
    const auto out = vt::run(
        s, vt::script({"key E", "key Enter", "key Up", "key Up", "key E", "key Enter", "key Esc"}),
        [] {
            // Slots 0 to 1998 get a type of two letters, since a one-letter type does not count as
            // a record to be saved.
            for (int i = 0; i < STORE_SLOTS - 1; ++i)
                std::strcpy(type[i], "Zz");
            // The last used slot is 1998, and the browser opens on the blank slot 1999. The script
            // tries E, closes the message with Enter, tries to go further with Up twice, and then
            // tries E again.
            filecount = STORE_SLOTS - 2;
            RecordNum = STORE_SLOTS - 1;
            ViewOps();
            vt::report("last_type", type[STORE_SLOTS - 1]);
        });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.num("filecount"), 1998);
    EXPECT_EQ(out.num("RecordNum"), 1999);
    // A dash is the type of an erased slot, so nothing was written into the last one.
    EXPECT_EQ(out.state.at("last_type"), "-");
}

} // namespace

// The record browser: keys, scroll bar, page jumps, the thumb drop and
// deleting, each run on a small collection with an input script.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

#include "collection/hoardix_data_file.h"
#include "collection/hoardix_finance.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/test_hooks.h"
#include "scenario.h"
#include "support/harness.h"
#include "viewedit/viewedit.h"

using namespace hoardix;

namespace {

using vt::numbered;

// A start equal to the number of records is allowed and stands for the blank slot after the last
// one, as with five records and start 5.
vt::Scene scene_of(const std::vector<std::string> &records, int start) {
    vt::Scene s;
    s.data = vt::data_file(records);
    s.start_slot = start;
    return s;
}

// The steps run from slot start in a collection of that many numbered records, and slot is where
// the browser must stand when it is left.
struct MoveCase {
    const char *name;
    int records;
    int start;
    std::vector<std::string> steps;
    int slot;
};

TEST(Browsing, KeysButtonsAndTrackMoveTheCurrentRecord) {
    // Going up raises the slot number. With pages of two slots, 22 + 2 would be 24, the last of 25
    // records, and 2 - 2 would be 0, so both moves are refused, while 3 - 2 = 1 is taken. Nine
    // records give trunc(0.9) = 0 slots, so the click does nothing.
    const MoveCase cases[] = {
        {"up four times", 5, 0, {"key Up", "key Up", "key Up", "key Up"}, 4},
        {"up to the blank slot", 5, 4, {"key Up"}, 5},
        {"up stops at the blank slot", 5, 5, {"key Up", "key Up"}, 5},
        {"down stops at slot 0", 5, 0, {"key Down"}, 0},
        {"first by key", 5, 3, {"key f"}, 0},
        {"last by key", 5, 1, {"key L"}, 4},
        {"last of one record", 1, 0, {"key l"}, 0},
        {"up-arrow button", 5, 0, {th::click(SCROLL_UP_BUTTON)}, 1},
        {"down-arrow button", 5, 2, {th::click(SCROLL_DOWN_BUTTON)}, 1},
        {"first button", 5, 3, {th::click(OPS_FIRST_BUTTON)}, 0},
        {"last button", 5, 0, {th::click(OPS_LAST_BUTTON)}, 4},
        // 25 records: a page is trunc(2.5) = 2 slots and never lands on
        // slot 0 or the last record.
        {"page toward the end", 25, 0, {"click 629 200"}, 2},
        {"page toward the end refused", 25, 22, {"click 629 60"}, 22},
        {"page toward the start refused", 25, 2, {"click 629 420"}, 2},
        {"page toward the start", 25, 3, {"click 629 420"}, 1},
        {"page of nine records is empty", 9, 0, {"click 629 200"}, 0},
    };
    for (const MoveCase &c : cases) {
        std::vector<std::string> steps = c.steps;
        // ViewOps keeps taking input until it is left, so each case needs this closing Escape
        // before the state can be examined.
        steps.push_back("key Esc");
        const auto out =
            vt::run(scene_of(numbered(c.records), c.start), vt::script(steps), [] { ViewOps(); });
        ASSERT_EQ(out.status, 0) << c.name << ": " << out.err;
        EXPECT_EQ(out.num("RecordNum"), c.slot) << c.name;
        // filecount is the index of the last record, not the number of records: 25 records give
        // 24. Together with editflag it shows that moving about changes no data.
        EXPECT_EQ(out.num("filecount"), c.records - 1) << c.name;
        EXPECT_EQ(out.num("editflag"), 0) << c.name;
    }
}

TEST(Browsing, TheBlankSlotShowsTheBlankRecordAndThumbFollows) {
    // Up from slot 4 leads to slot 5, which the screen numbers 6 because it counts from one. The
    // two texts are looked up after ViewOps has returned, so they have to be still on the screen
    // then.
    const auto out = vt::run(scene_of(vt::five_coins(), 4), vt::script({"key Up", "key x"}), [] {
        ViewOps();
        vt::report("dash", vt::text_shown(180, 140, "-", BLUE));
        vt::report("current", vt::text_shown(433, 117, "6", LIGHTBLUE));
    });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.num("RecordNum"), 5);
    EXPECT_EQ(out.num("dash"), 1);
    EXPECT_EQ(out.num("current"), 1);
    // 378 / 5 = 75.6 pixels a slot: the blank slot after the fifth record
    // puts the thumb just below the up button.
    EXPECT_EQ(out.num("ScrollY"), 40);
}

TEST(Browsing, LeavingByExitButtonOrLetter) {
    // The Up before leaving makes the check meaningful: slot 1 shows that the browser handled a
    // step first and that leaving it keeps the current record.
    for (const std::string &leave : {th::click(OPS_EXIT_BUTTON), std::string("key X"),
                                     std::string("key x"), std::string("key Esc")}) {
        const auto out = vt::run(scene_of(vt::five_coins(), 0), vt::script({"key Up", leave}),
                                 [] { ViewOps(); });
        ASSERT_EQ(out.status, 0) << leave << ": " << out.err;
        EXPECT_EQ(out.num("RecordNum"), 1) << leave;
    }
}

TEST(Browsing, ThumbDropPicksTheNearestRecord) {
    // Ten records: the slots' thumb tops are 418, 381, 343, 305, 267, 229,
    // 192, 154, 116 and 78; the blank slot's would be 40.
    const struct {
        // The pointer's own y is matched against the thumb tops, without allowing for where the
        // thumb was gripped. A drop at 100 is 16 from 116 and 22 from 78, so slot 8 wins. 362 lies
        // midway between 381 and 343 and goes to the lower slot, 1. At 50 the blank slot's 40 is
        // nearer than 78, yet the last record, slot 9, is chosen.
        int drop;
        int slot;
    } cases[] = {{229, 5}, {362, 1}, {50, 9}, {417, 0}, {100, 8}};
    for (const auto &c : cases) {
        // The thumb is first dragged to 300 and then on to the drop point, so the result must
        // follow the last position and not the first one reached.
        const auto out =
            vt::run(scene_of(numbered(10), 0),
                    vt::script({"press 629 428", "move 629 300",
                                "move 629 " + std::to_string(c.drop), "release", "key Esc"}),
                    [] { ViewOps(); });
        ASSERT_EQ(out.status, 0) << out.err;
        EXPECT_EQ(out.num("RecordNum"), c.slot) << "dropped at " << c.drop;
    }
}

// The list is taken by value, so the caller's records stay whole and can serve for the next case.
// The index must be that of an existing record.
std::vector<std::string> without(std::vector<std::string> records, std::size_t i) {
    records.erase(records.begin() + static_cast<long>(i));
    return records;
}

TEST(Deleting, RewritesTheFileWithoutTheRecord) {
    const auto coins = vt::five_coins();
    // The five values are 4, 15, 50, 30 and 150, together 249, so removing the middle one leaves
    // 199.00. The slot number stays the same after a delete: the next record moves into it, and
    // after deleting the last of five, slot 4 is the blank slot.
    const struct {
        const char *name;
        int start;
        std::vector<std::string> steps;
        std::vector<std::string> left;
        int slot;
        const char *filevalue;
    } cases[] = {
        {"first", 0, {"key D"}, without(coins, 0), 0, "245.00"},
        {"middle", 2, {"key d"}, without(coins, 2), 2, "199.00"},
        {"last", 4, {"key D"}, without(coins, 4), 4, "99.00"},
        {"by the button", 1, {th::click(OPS_DELETE_BUTTON)}, without(coins, 1), 1, "234.00"},
        // Holding the button down deletes one record, not one a turn.
        {"held button", 1, {th::hold(OPS_DELETE_BUTTON, 6)}, without(coins, 1), 1, "234.00"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> steps = c.steps;
        steps.push_back("key Esc");
        const auto out = vt::run(scene_of(coins, c.start), vt::script(steps), [] { ViewOps(); });
        ASSERT_EQ(out.status, 0) << c.name << ": " << out.err;
        EXPECT_EQ(out.file("COINS.ZDB"), vt::data_file(c.left)) << c.name;
        // The file on disk and the records the program holds must agree after a delete. As the
        // delete has already been written out, editflag stays 0.
        EXPECT_EQ(out.file("store.txt"), vt::data_file(c.left)) << c.name;
        // Four records remain, so the last index is 3.
        EXPECT_EQ(out.num("filecount"), 3) << c.name;
        EXPECT_EQ(out.num("RecordNum"), c.slot) << c.name;
        EXPECT_EQ(out.state.at("filevalue"), c.filevalue) << c.name;
        EXPECT_EQ(out.num("editflag"), 0) << c.name;
    }
}

TEST(Deleting, TheBlankSlotAndTheOnlyRecord) {
    // Numbers without the writer's spaces show whether the file was written.
    std::string data = vt::data_file(vt::five_coins());
    // The loop ends because the replacement has no spaces and cannot match again. A rewrite of the
    // file would put the spaces back, so the byte comparison below would notice it.
    for (std::size_t at; (at = data.find(" 1901 ")) != std::string::npos;)
        data.replace(at, 6, "1901");
    vt::Scene blank;
    blank.data = data;
    blank.start_slot = 5;
    auto out = vt::run(blank, vt::script({"key D", "key Esc"}), [] { ViewOps(); });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.file("COINS.ZDB"), data);
    EXPECT_EQ(out.num("filecount"), 4);

    // Deleting the sole record leaves just the type line in the file. filecount is 0 here just as
    // it is with one record, so the file's text is what tells the two apart.
    out = vt::run(scene_of({vt::five_coins()[0]}, 0), vt::script({"key D", "key Esc"}),
                  [] { ViewOps(); });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.file("COINS.ZDB"), "A\r\n");
    EXPECT_EQ(out.num("filecount"), 0);
    EXPECT_EQ(out.num("RecordNum"), 0);
}

TEST(Deleting, AFileThatCannotBeWrittenKeepsTheRecord) {
    const auto coins = vt::five_coins();
    const auto out = vt::run(scene_of(coins, 2),
                             vt::script({"key D", "snap message.png", "key Enter", "key Esc"}), [] {
                                 // A directory of the file's name cannot be replaced by a file.
                                 mkdir("LOCKED.ZDB", 0755);
                                 // The name is changed after the collection has been loaded, so
                                 // the rewrite aims at the directory while COINS.ZDB stays as a
                                 // witness.
                                 std::strcpy(currentdatafile, "LOCKED.ZDB");
                                 // Setting the flag beforehand makes it visible if the failed
                                 // write were to clear the mark for unsaved changes.
                                 editflag = 1;
                                 ViewOps();
                                 // The Dime is the third record, the one the delete was asked for,
                                 // and it must still be on the screen once the message has been
                                 // dismissed.
                                 vt::report("shown", vt::text_shown(180, 140, "Dime", BLUE));
                             });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.file("store.txt"), vt::data_file(coins));
    EXPECT_EQ(out.file("COINS.ZDB"), vt::data_file(coins));
    EXPECT_EQ(out.num("filecount"), 4);
    EXPECT_EQ(out.num("editflag"), 1);
    EXPECT_EQ(out.num("shown"), 1);
    th::Snapshot snap;
    ASSERT_TRUE(th::read_snapshot(out.dir + "/message.png", snap));
    // The message dialog's frame and its white body.
    EXPECT_EQ(snap.at(120, 100), 8);
    EXPECT_EQ(snap.at(200, 120), 15);
}

} // namespace

// A step of the wheel away from the user acts as the Up arrow (the next
// record), a step towards as the Down arrow; the browser's first mouse
// query (where the move is applied) sees the steps turned as it opens.
TEST(Browsing, TheWheelStepsThroughTheRecordsAsTheArrowKeysDo) {
    // The last two cases overshoot: 1 - 5 stops at slot 0, and 3 + 9 stops at 5, the blank slot
    // after five records.
    const struct {
        int start, wheel, slot;
    } cases[] = {{0, 2, 2}, {3, -2, 1}, {1, -5, 0}, {3, 9, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wheel);
        const int wheel = c.wheel;
        const auto out =
            vt::run(scene_of(numbered(5), c.start), vt::script({"move 1 1", "key Esc"}), [wheel] {
                // The turns are made before the browser opens, so they are already waiting at its
                // first mouse query.
                platform_turn_wheel(wheel);
                ViewOps();
            });
        ASSERT_EQ(out.status, 0) << out.err;
        EXPECT_EQ(out.num("RecordNum"), c.slot);
    }
}

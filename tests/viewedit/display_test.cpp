// The record panel, labels, file information, finance panel and scroll-bar
// thumb as drawn on the headless screen.
#include <gtest/gtest.h>

#include "collection/data_file.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "scenario.h"
#include "support/harness.h"
#include "viewedit/viewedit.h"

using namespace hoardix;

namespace {

// Draws parts of the browser's screen inside vt::run and probes the headless screen's pixels. The
// body passed to vt::run cannot assert directly, so it turns its findings into named values with
// vt::report. The test reads them back by name, after checking the run's exit status. The drawing
// calls share the global record store and screen, so the order of erase and draw calls within a
// body matters. Text is eight pixels wide per character, and panel row n starts at y = 120 + 20 *
// n.
vt::Scene coins() {
    vt::Scene s;
    s.data = vt::data_file(vt::five_coins());
    return s;
}

// Every pixel of a rectangle has one colour.
bool all_of(int left, int top, int right, int bottom, int colour) {
    // Both corners are inclusive, so the far edges are probed too.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (getpixel(x, y) != colour)
                return false;
    return true;
}

TEST(RecordDisplay, RowsShowTheFieldsInPanelOrder) {
    const auto out = vt::run(coins(), "", [] {
        // The second argument draws (1) or erases (0). The third is the highlighted row, or 0 for
        // none: here row 7 comes out in light red (12) and the others in blue (1).
        ShowRecord(0, 1, 7);
        const char *rows[13] = {"Penny",      "Indian Head", "1901", "Mint",       "Mint",
                                "      0.00", "Very Good",   "1985", "      2.50", "      4.00",
                                "Box 1",      "      1.00",  ""};
        for (int row = 1; row <= 13; ++row) {
            const int colour = row == 7 ? 12 : 1;
            vt::report("row" + std::to_string(row),
                       vt::text_shown(180, 120 + 20 * row, rows[row - 1], colour));
        }
        // A float is ten characters wide, blanks first.
        ShowRecord(0, 0, 0);
        // The old price was erased first, because a new text drawn over it would leave both sets
        // of digits mixed. 1234.50 has seven characters, so three blanks lead it on row 9, at y
        // 300.
        price[0] = 1234.5f;
        ShowRecord(0, 1, 0);
        vt::report("float", vt::text_shown(180, 300, "   1234.50", BLUE));
    });
    ASSERT_EQ(out.status, 0) << out.err;
    for (int row = 1; row <= 13; ++row)
        EXPECT_EQ(out.num("row" + std::to_string(row)), 1) << "row " << row;
    EXPECT_EQ(out.num("float"), 1);
}

TEST(RecordDisplay, EraseThenDrawLeavesACleanCard) {
    const auto out = vt::run(coins(), "", [] {
        ShowRecord(0, 0, 0);
        // The card is checked as two rectangles because row 13 runs wider than the rest: fifty
        // characters from x 180 end at x 579.
        vt::report("clean", all_of(172, 130, 348, 400, 15) && all_of(348, 372, 600, 400, 15));
        // Drawing, erasing and drawing again must give the same pixels as one draw, with nothing
        // left over from the first.
        ShowRecord(0, 1, 0);
        ShowRecord(0, 0, 0);
        ShowRecord(0, 1, 0);
        vt::report("blue", vt::text_shown(180, 140, "Penny", BLUE));
        // Erasing with a highlight still draws that row in light red.
        ShowRecord(0, 0, 7);
        vt::report("red_on_erase", vt::text_shown(180, 260, "Very Good", LIGHTRED));
        // The five letters of Penny cover x 180 to 219. They must be gone even though the same
        // call drew row 7.
        vt::report("row1_erased", all_of(180, 140, 219, 147, 15));
        // The pointer is shown again afterwards.
        vt::report("colour", getcolor());
    });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.num("clean"), 1);
    EXPECT_EQ(out.num("blue"), 1);
    EXPECT_EQ(out.num("red_on_erase"), 1);
    EXPECT_EQ(out.num("row1_erased"), 1);
    // Erasing leaves black as the current drawing colour, whatever colour the highlighted row
    // used.
    EXPECT_EQ(out.num("colour"), 0);
}

TEST(RecordDisplay, LabelsFileInformationAndFinance) {
    const auto out = vt::run(coins(), "", [] {
        // The labels hang from the given corner: the type name 27 pixels above it, and label n 20
        // * n below, so label 13 stands at 120 + 260 = 380.
        showfield(40, 120, 1);
        vt::report("typename", vt::text_shown(40, 93, "Coins", WHITE));
        vt::report("label1", vt::text_shown(40, 140, "Coin", BLACK));
        vt::report("label13", vt::text_shown(40, 380, "Remarks", BLACK));
        showfield(40, 120, 0);
        vt::report("labels_erased", all_of(30, 80, 170, 400, 7));

        // The body has not drawn these itself; they must already be on the screen when it starts.
        // The record number shown is the slot plus one, so slot 0 reads 1.
        vt::report("name", vt::text_shown(410, 89, "COINS", LIGHTBLUE));
        vt::report("count", vt::text_shown(433, 103, "5", LIGHTBLUE));
        vt::report("current", vt::text_shown(433, 117, "1", LIGHTBLUE));
        // The name and count are erased by one call and the record number by another, so both must
        // run before the area is plain.
        ShowFileInfo("COINS", 0);
        ShowRecordNum(0);
        vt::report("info_erased", all_of(350, 80, 490, 135, 7));

        // Totals of the five coins: values 4+15+50+30+150, prices 2.5+...
        vt::report("fv_text", vt::text_shown(525, 229, "    249.00", BLACK));
        vt::report("po_text", vt::text_shown(525, 244, "    172.50", BLACK));
        ShowFinanceData(0);
        vt::report("pad_erased", all_of(500, 200, 610, 370, 14));
    });
    ASSERT_EQ(out.status, 0) << out.err;
    for (const char *k : {"typename", "label1", "label13", "labels_erased", "name", "count",
                          "current", "info_erased", "fv_text", "po_text", "pad_erased"})
        EXPECT_EQ(out.num(k), 1) << k;
}

TEST(RecordDisplay, ThumbPositions) {
    // filecount is the last used slot, so the track is split into filecount + 1 steps and slot
    // filecount + 1 is the blank one at the top. The track runs from 418 up to 40. With filecount
    // 24 and slot 2, 378 / 25 * 2 = 30.24, truncated to 30, gives 388. A filecount of -1 means no
    // records and must still give 418.
    struct Case {
        int filecount, slot, top;
    };
    // 378 / 10 = 37.8: slot 9 is 340.2 pixels up, truncated to 340.
    const Case cases[] = {{9, 0, 418}, {9, 5, 229},  {9, 9, 78}, {9, 10, 40},
                          {0, 1, 40},  {24, 2, 388}, {4, 5, 40}, {-1, 0, 418}};
    const auto out = vt::run(coins(), "", [&] {
        int i = 0;
        for (const Case &c : cases) {
            // ScrollUpdate overwrites ScrollY, so the previous top has to be kept before the call.
            const int old = ScrollY;
            filecount = static_cast<std::int16_t>(c.filecount);
            RecordNum = static_cast<std::int16_t>(c.slot);
            ScrollUpdate();
            const std::string k = std::to_string(i++);
            vt::report("top" + k, ScrollY);
            // The raised thumb stands at its new place, the old one is gone.
            vt::report("outline" + k, getpixel(621, ScrollY) == 0 &&
                                          getpixel(638, ScrollY + 20) == 0 &&
                                          getpixel(623, ScrollY + 2) == 15);
            // The thumb is 21 rows high. Its old place can be expected to be grey only if the two
            // positions do not overlap; otherwise the check passes without looking.
            const bool moved = old + 20 < ScrollY || ScrollY + 20 < old;
            vt::report("old" + k, !moved || all_of(621, old, 638, old + 20, 7));
        }
    });
    ASSERT_EQ(out.status, 0) << out.err;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string k = std::to_string(i);
        EXPECT_EQ(out.num("top" + k), cases[i].top) << "case " << i;
        EXPECT_EQ(out.num("outline" + k), 1) << "case " << i;
        EXPECT_EQ(out.num("old" + k), 1) << "case " << i;
    }
}

TEST(RecordDisplay, ButtonBarWithClipboardIcon) {
    const auto out = vt::run(coins(), "", [] {
        DrawOpsButtons(1);
        // The picture is taken before the bar is erased, and is found in the run's directory
        // afterwards.
        write_snapshot("bar.png");
        DrawOpsButtons(0);
        vt::report("erased", all_of(100, 420, 560, 440, 7) && all_of(40, 405, 80, 450, 7));
    });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.num("erased"), 1);
    EXPECT_EQ(th::compare_golden(out.dir + "/bar.png", "viewedit_bar.png"), "");
}

} // namespace

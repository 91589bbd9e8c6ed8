// Buttons, glyphs, panels and menu entries, drawn on the in-process screen.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "scroll/hoardix_drives.h"
#include "scroll/scroll.h"
#include "toolkit_support.h"

using namespace hoardix;

namespace {

// Paints all 640 by 480 pixels row by row and leaves colour 0 current, so a test starts from a
// known drawing colour as well as a known background.
void clear_screen(int colour) {
    setcolor(colour);
    for (int y = 0; y < 480; ++y)
        line(0, y, 639, y);
    setcolor(0);
}

// Pixels of a rectangle of the screen, row by row.
std::vector<int> region(int left, int top, int right, int bottom) {
    // Both edges are included: (100, 100)-(140, 120) gives 41 * 21 = 861 values. The shape is not
    // kept, so compare only regions of the same width and height.
    std::vector<int> px;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            px.push_back(getpixel(x, y));
    return px;
}

// Every test starts on a light grey screen. The checks for LIGHTGRAY below rely on this to tell
// untouched background from drawn pixels.
class Buttons : public ::testing::Test {
  protected:
    void SetUp() override {
        tk::init_screen();
        clear_screen(LIGHTGRAY);
    }
};

TEST_F(Buttons, TheLookOfEveryKindRaisedAndPressed) {
    for (int kind = 0; kind <= 4; ++kind) {
        // Left edges run 20, 80, 140, 200, 260, so the buttons, 41 pixels wide, never overlap. The
        // raised row is at y 20 and the pressed one at y 60.
        const auto left = static_cast<std::int16_t>(20 + 60 * kind);
        draw_ms_button(left, 20, static_cast<std::int16_t>(left + 40), 40, "OK",
                       static_cast<std::int16_t>(kind));
        push_ms_button(left, 60, static_cast<std::int16_t>(left + 40), 80, "OK",
                       static_cast<std::int16_t>(kind));
    }
    menu_window(20, 100, 300, 200, "Filename:");
    diag_window(320, 100, 600, 200);
    pushbutton3(20, 220, 200, 80);
    DrawMenuItem(350, 240, "Save As", 3, 0);
    DrawMenuItem(350, 260, "Open", 1, 1);
    DriveIcon(250, 320, 1);
    DriveIcon(300, 320, 2);
    DriveIcon(350, 320, 3);
    const std::string path = th::scratch_dir() + "/look.png";
    ASSERT_TRUE(write_snapshot(path.c_str()));
    // An empty string means the picture matches; anything else is printed with the failure.
    EXPECT_EQ(th::compare_golden(path, "toolkit_look.png"), "");
}

TEST_F(Buttons, KindsAboveThreeHaveABlankFace) {
    // The middle button, kind 0 without a label, is the blank reference. Kinds 4 and 9 must equal
    // it although they are given a label, so the label is dropped too.
    draw_ms_button(100, 100, 140, 120, "OK", 4);
    draw_ms_button(200, 100, 240, 120, "", 0);
    draw_ms_button(300, 100, 340, 120, "X", 9);
    EXPECT_EQ(region(100, 100, 140, 120), region(200, 100, 240, 120));
    EXPECT_EQ(region(300, 100, 340, 120), region(200, 100, 240, 120));
}

TEST_F(Buttons, RaisingAPressedButtonLeavesExactlyTheRaisedButton) {
    for (int kind = 0; kind <= 3; ++kind) {
        const auto k = static_cast<std::int16_t>(kind);
        // The button at x 100 was never pressed and serves as the reference. The one at x 200 is
        // drawn raised over its pressed look, so any pixel the redraw fails to cover shows up as a
        // difference.
        draw_ms_button(100, 100, 140, 130, "OK", k);
        push_ms_button(200, 100, 240, 130, "OK", k);
        draw_ms_button(200, 100, 240, 130, "OK", k);
        EXPECT_EQ(region(100, 100, 140, 130), region(200, 100, 240, 130)) << "kind " << kind;
    }
}

TEST_F(Buttons, UpArrowIsAFilledTriangleOnA20By20Box) {
    draw_ms_button(100, 100, 120, 120, "", 1);
    // Tip at y+8, base at y+12 from x+6 to x+14.
    EXPECT_EQ(getpixel(110, 108), BLACK);
    // The unequal checks sit one pixel outside the tip and the base ends, which pins the
    // triangle's size and not just its position.
    EXPECT_NE(getpixel(110, 107), BLACK);
    EXPECT_EQ(getpixel(106, 112), BLACK);
    EXPECT_EQ(getpixel(114, 112), BLACK);
    EXPECT_NE(getpixel(105, 112), BLACK);
    EXPECT_NE(getpixel(115, 112), BLACK);
    EXPECT_EQ(getpixel(110, 111), BLACK); // filled inside
    EXPECT_NE(getpixel(110, 113), BLACK);
}

TEST_F(Buttons, DownArrowIsTheMirrorImage) {
    // Mirrored about the centre row 110, row r becomes 220 - r: the tip moves from 108 to 112, the
    // base from 112 to 108.
    draw_ms_button(100, 100, 120, 120, "", 2);
    EXPECT_EQ(getpixel(110, 112), BLACK);
    EXPECT_NE(getpixel(110, 113), BLACK);
    EXPECT_EQ(getpixel(106, 108), BLACK);
    EXPECT_EQ(getpixel(114, 108), BLACK);
    EXPECT_EQ(getpixel(110, 109), BLACK);
    EXPECT_NE(getpixel(110, 107), BLACK);
}

TEST_F(Buttons, CloseBarIsWhiteWithADarkShadow) {
    draw_ms_button(100, 100, 120, 120, "", 3);
    // Centre row 110, middle third 106..114.
    for (int x = 106; x <= 114; ++x) {
        EXPECT_EQ(getpixel(x, 109), WHITE) << x;
        EXPECT_EQ(getpixel(x, 110), WHITE) << x;
        // The shadow is the bar moved one pixel right and down: row 111 from 107 to 115, plus the
        // end pixel at (115, 110).
        EXPECT_EQ(getpixel(x + 1, 111), DARKGRAY) << x;
    }
    EXPECT_EQ(getpixel(115, 110), DARKGRAY);
    EXPECT_EQ(getpixel(105, 110), LIGHTGRAY);
}

TEST_F(Buttons, PanelLeavesWhiteCurrentAndItsInsideUnfilled) {
    // The last two arguments are width and height, unlike the right and bottom edges of
    // draw_ms_button: 100 + 200 and 100 + 90 give the far corner (300, 190).
    pushbutton3(100, 100, 200, 90);
    EXPECT_EQ(getcolor() % 16, WHITE);
    EXPECT_EQ(getpixel(150, 140), LIGHTGRAY);
    EXPECT_EQ(getpixel(100, 100), BLACK);
    EXPECT_EQ(getpixel(300, 190), BLACK);
}

TEST_F(Buttons, MenuEntryPaintsItsHotLetterInBothStates) {
    // The hot position counts from 1, so 3 marks the "v". At 8 pixels a character it stands at 100
    // + 2 * 8 = 116 and the rest of the label resumes at 124.
    DrawMenuItem(100, 100, "Save As", 3, 0);
    DrawMenuItem(100, 120, "Save As", 3, 1);
    const th::Snapshot s = tk::screen();
    EXPECT_TRUE(tk::text_at(s, 100, 100, "Sa", BLACK));
    EXPECT_TRUE(tk::text_at(s, 116, 100, "v", LIGHTRED));
    EXPECT_TRUE(tk::text_at(s, 124, 100, "e As", BLACK));
    EXPECT_TRUE(tk::text_at(s, 116, 120, "v", LIGHTRED));
    EXPECT_TRUE(tk::text_at(s, 100, 120, "Sa", WHITE));
    // The bar: 157 by 13 pixels, white or dark grey.
    EXPECT_EQ(getpixel(97, 97), WHITE);
    // The bar starts 3 pixels left of and above the text, so its last pixel is at 97 + 156 = 253
    // across and 97 + 12 = 109 down.
    EXPECT_EQ(getpixel(253, 109), WHITE);
    EXPECT_EQ(getpixel(254, 109), LIGHTGRAY);
    EXPECT_EQ(getpixel(97, 117), DARKGRAY);
    EXPECT_EQ(getcolor(), BLACK);
}

TEST_F(Buttons, MenuEntryWithTheHotLetterFirst) {
    DrawMenuItem(100, 100, "Open", 1, 0);
    // A hot position outside the label marks nothing and reads nothing.
    DrawMenuItem(100, 120, "Open", 9, 0);
    const th::Snapshot s = tk::screen();
    EXPECT_TRUE(tk::text_at(s, 100, 100, "O", LIGHTRED));
    EXPECT_TRUE(tk::text_at(s, 108, 100, "pen", BLACK));
    EXPECT_TRUE(tk::text_at(s, 100, 120, "Open", BLACK));
}

TEST_F(Buttons, MenuStepWrapsAtBothEnds) {
    // Scan code 0x48 is the Up key and steps back; 0x50 is Down and steps forward. The rows with
    // 0x4B and 0 show that other codes step forward as well, and a menu of one entry stays on 1.
    struct Step {
        int current, scan, count, next;
    } steps[] = {{1, 0x48, 6, 6}, {6, 0x50, 6, 1}, {3, 0x48, 6, 2}, {3, 0x50, 6, 4},
                 {3, 0x4B, 6, 4}, {2, 0, 2, 1},    {1, 0x48, 1, 1}};
    for (const Step &st : steps)
        // A menu number outside 1 to 5 draws nothing but still moves.
        EXPECT_EQ(MenuPop(9, static_cast<std::int16_t>(st.current),
                          static_cast<std::int16_t>(st.scan), static_cast<std::int16_t>(st.count)),
                  st.next)
            << st.current << " " << st.scan;
}

TEST_F(Buttons, ThumbTopIsTheScaledRowTruncated) {
    // 13 * 2.96 = 38.48 is cut to 38. The second call passes that result, 214, as the old top and
    // still measures from the last argument, 176.
    EXPECT_EQ(LBYset(13, 400, 176, 74.0 / 25, 176), 176 + 38);
    EXPECT_EQ(LBYset(25, 400, 214, 74.0 / 25, 176), 176 + 74);
    EXPECT_EQ(getpixel(410, 214), LIGHTGRAY); // the old thumb was erased
}

} // namespace

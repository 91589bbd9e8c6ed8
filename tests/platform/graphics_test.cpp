// Drawing on the framebuffer: the semantics the toolkit relies on.
#include "platform/graphics.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A fresh full screen of colour 0 with the drawing defaults.
class Screen : public ::testing::Test {
  protected:
    // Viewport, justification and font are global and outlive a test, so they are set back here.
    // The drawing colour is not, which is why tests choose one before they draw. A failed
    // initgraph ends the test before anything is drawn.
    void SetUp() override {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), 0);
        cleardevice();
        setviewport(0, 0, getmaxx(), getmaxy(), 1);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    }
    // Pixels of a colour inside a rectangle (inclusive).
    static int count(int colour, int l, int t, int r, int b) {
        int n = 0;
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x)
                n += getpixel(x, y) == colour;
        return n;
    }
    static int count_all(int colour) { return count(colour, 0, 0, getmaxx(), getmaxy()); }
    // Leaves its colour as the drawing colour; callers set their own afterwards.
    static void fill_screen(int colour) {
        setcolor(colour);
        for (int y = 0; y <= getmaxy(); ++y)
            line(0, y, getmaxx(), y);
    }
};

TEST_F(Screen, OpensAt640By480) {
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    EXPECT_EQ(count_all(0), 640 * 480);
}

TEST_F(Screen, ColoursAreTakenModulo16) {
    // 63 is 3 * 16 + 15 and 56 is 3 * 16 + 8, so they read back as 15 and 8.
    setcolor(63);
    EXPECT_EQ(getcolor(), 15);
    putpixel(3, 3, 56);
    EXPECT_EQ(getpixel(3, 3), 8);
    line(5, 5, 5, 5);
    EXPECT_EQ(getpixel(5, 5), 15);
}

TEST_F(Screen, LineDrawsBothEndPoints) {
    struct Case {
        int x1, y1, x2, y2, pixels;
    };
    // A line has one pixel for each step along its longer axis, plus one: from 10,10 to 30,15 that
    // is 20 + 1 = 21. The swapped pairs must give the same count.
    const Case cases[] = {
        {10, 10, 20, 10, 11}, {20, 10, 10, 10, 11}, {10, 10, 10, 30, 21}, {10, 10, 20, 20, 11},
        {20, 20, 10, 10, 11}, {7, 7, 7, 7, 1},      {10, 10, 30, 15, 21}, {30, 15, 10, 10, 21},
    };
    for (const Case &c : cases) {
        cleardevice();
        setcolor(4);
        line(c.x1, c.y1, c.x2, c.y2);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        EXPECT_EQ(getpixel(c.x1, c.y1), 4);
        EXPECT_EQ(getpixel(c.x2, c.y2), 4);
        EXPECT_EQ(count_all(4), c.pixels);
    }
}

TEST_F(Screen, RectangleIsAnOutline) {
    setcolor(1);
    rectangle(10, 20, 30, 25);
    // The outline is 21 wide and 6 high. The two full rows hold the corners, so each side adds
    // only the 4 rows between them.
    EXPECT_EQ(count_all(1), 2 * 21 + 2 * 4);
    EXPECT_EQ(count(1, 11, 21, 29, 24), 0);
    for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 25}, {30, 25}})
        EXPECT_EQ(getpixel(x, y), 1);
    cleardevice();
    rectangle(5, 5, 5, 5);
    EXPECT_EQ(count_all(1), 1);
}

TEST_F(Screen, CircleOutline) {
    setcolor(2);
    circle(100, 100, 10);
    for (auto [x, y] : {std::pair{110, 100}, {90, 100}, {100, 110}, {100, 90}})
        EXPECT_EQ(getpixel(x, y), 2);
    EXPECT_EQ(getpixel(100, 100), 0);
    // The corners of this square are about 7 pixels from the centre, well inside the radius of 10,
    // so no outline pixel can fall in it.
    EXPECT_EQ(count(2, 95, 95, 105, 105), 0);
}

TEST_F(Screen, DrawingClipsAtTheViewport) {
    setviewport(100, 100, 199, 149, 1);
    setcolor(5);
    // Coordinates are relative to the viewport's corner.
    line(-50, 10, 500, 10);
    // All four sides lie outside the viewport, so nothing of this rectangle may appear, not even
    // along the viewport's edges.
    rectangle(-10, -10, 1000, 1000);
    EXPECT_EQ(getpixel(0, 10), 5);
    // The viewport is 100 wide, so only the first 5 columns of the W fit: screen columns 195 to
    // 199.
    outtextxy(95, 20, "WIDE TEXT");
    setfillstyle(SOLID_FILL, 3);
    // The fill is held by the line at row 10 below and by the viewport's edges elsewhere.
    floodfill(0, 0, 5);
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    EXPECT_EQ(count(5, 100, 110, 199, 110), 100);
    EXPECT_GT(count(5, 195, 120, 199, 127), 0);
    EXPECT_EQ(getpixel(100, 100), 3);
    // Nothing at all outside the viewport.
    EXPECT_EQ(count(0, 0, 0, 639, 99) + count(0, 0, 150, 639, 479) + count(0, 0, 100, 99, 149) +
                  count(0, 200, 100, 639, 149),
              640 * 100 + 640 * 330 + 100 * 50 + 440 * 50);
}

TEST_F(Screen, FarAwayCoordinatesAreClippedQuickly) {
    setcolor(6);
    // The two ends are 4000000000 apart, more than a 32-bit int holds, so clipping has to work in
    // a wider type.
    line(-2000000000, 0, 2000000000, 0);
    line(0, -2000000000, 0, 2000000000);
    line(-2000000000, -2000000000, 2000000000, 2000000000);
    circle(320, 240, 2000000000);
    EXPECT_EQ(count(6, 0, 0, 639, 0), 640);
    EXPECT_EQ(count(6, 0, 0, 0, 479), 480);
    EXPECT_EQ(getpixel(200, 200), 6);
}

TEST_F(Screen, FloodfillStopsAtBorderEqualModulo16) {
    // The border is drawn in one number and named in another of the same
    // colour: 62 and 14 are both yellow.
    struct Case {
        int drawn, named;
    };
    for (const Case c : {Case{62, 14}, Case{14, 62}, Case{14, 14}}) {
        cleardevice();
        setcolor(c.drawn);
        rectangle(10, 10, 50, 40);
        setcolor(7);
        line(20, 20, 30, 20); // another colour inside is filled over
        setfillstyle(SOLID_FILL, 57);
        floodfill(15, 15, c.named);
        SCOPED_TRACE(testing::Message() << "drawn " << c.drawn << " named " << c.named);
        // 57 is drawn as 57 - 48 = 9. The inside runs from 11 to 49 and from 11 to 39, which is 39
        // * 29 pixels, the line of colour 7 included.
        EXPECT_EQ(count(9, 11, 11, 49, 39), 39 * 29);
        EXPECT_EQ(count(14, 10, 10, 50, 40), 2 * 41 + 2 * 29);
        EXPECT_EQ(count(9, 0, 0, 639, 9), 0);
        EXPECT_EQ(getpixel(60, 60), 0);
    }
}

TEST_F(Screen, FloodfillIsFourConnectedAndSkipsABorderSeed) {
    setcolor(4);
    // A diagonal is a closed border for a 4-connected fill.
    line(0, 10, 10, 0);
    setfillstyle(SOLID_FILL, 2);
    floodfill(1, 1, 4);
    EXPECT_EQ(getpixel(0, 0), 2);
    EXPECT_EQ(getpixel(12, 12), 0);
    floodfill(5, 5, 4); // on the border itself: nothing happens
    EXPECT_EQ(getpixel(5, 5), 4);
    // The corner cut off by the diagonal has rows of 10, 9 and so on down to 1 pixels, 55 in all.
    // The second fill must not have added to them.
    EXPECT_EQ(count_all(2), 55);
}

TEST_F(Screen, ImagesizeFollowsTheOldRule) {
    struct Case {
        int l, t, r, b;
        unsigned size;
    };
    // The size is 6 bytes plus, for each row, 4 times the width in bytes rounded up. A width of
    // 401 takes 51 bytes, so 131 rows give 6 + 4 * 51 * 131 = 26730. A result too large for 16
    // bits becomes 0xFFFF, and swapped corners count as the same rectangle.
    const Case cases[] = {
        {0, 0, 0, 0, 10},         {0, 0, 7, 0, 10},
        {0, 0, 8, 0, 14},         {120, 100, 520, 230, 26730},
        {0, 0, 639, 479, 0xFFFF}, {10, 10, 0, 0, 6 + 8 * 11},
    };
    for (const Case &c : cases)
        EXPECT_EQ(imagesize(c.l, c.t, c.r, c.b), c.size)
            << c.l << "," << c.t << "," << c.r << "," << c.b;
}

TEST_F(Screen, SavedRectangleComesBackWherePut) {
    // 13 and 7 share no factor, so the 40 points are all different and make an irregular pattern
    // that a shifted or mirrored copy would not match.
    for (int i = 0; i < 40; ++i)
        putpixel(100 + i % 13, 50 + i % 7, i);
    std::vector<unsigned char> buf(imagesize(100, 50, 112, 56));
    getimage(100, 50, 112, 56, buf.data());
    std::vector<int> before;
    for (int y = 50; y <= 56; ++y)
        for (int x = 100; x <= 112; ++x)
            before.push_back(getpixel(x, y));
    cleardevice();
    // Only the new corner is given; the width and height have to come from the buffer getimage
    // filled.
    putimage(300, 200, buf.data(), COPY_PUT);
    std::vector<int> after;
    for (int y = 200; y <= 206; ++y)
        for (int x = 300; x <= 312; ++x)
            after.push_back(getpixel(x, y));
    EXPECT_EQ(before, after);
    EXPECT_EQ(count(0, 0, 0, 639, 199), 640 * 200);
}

TEST_F(Screen, ExclusiveOrPutBackTurnsTheRectangleBlack) {
    fill_screen(7);
    setcolor(63);
    rectangle(120, 100, 520, 230);
    outtextxy(130, 110, "Save me");
    std::vector<unsigned char> buf(imagesize(120, 100, 520, 230));
    getimage(120, 100, 520, 230, buf.data());
    // Every pixel meets its own value, and a value XORed with itself is 0. The buffer is only
    // read, so the copy below can still bring the picture back.
    putimage(120, 100, buf.data(), XOR_PUT);
    EXPECT_EQ(count(0, 120, 100, 520, 230), 401 * 131);
    EXPECT_EQ(getpixel(119, 100), 7);
    EXPECT_EQ(getpixel(521, 231), 7);
    putimage(120, 100, buf.data(), COPY_PUT);
    EXPECT_EQ(getpixel(120, 100), 15);
    EXPECT_EQ(getpixel(300, 150), 7);
}

TEST_F(Screen, OversizedRectangleNeverOverflowsItsBuffer) {
    fill_screen(3);
    unsigned size = imagesize(0, 0, 639, 479);
    ASSERT_EQ(size, 0xFFFFu);
    // Exactly the bytes imagesize asked for, so a write past them is caught
    // by the sanitizer build.
    auto *buf = static_cast<unsigned char *>(std::malloc(size));
    // The full screen would need 6 + 320 * 480 = 153606 bytes, so getimage has to stop at the
    // 65535 that imagesize gave. By the same rule about 204 rows fit; the pixels checked below lie
    // within the first 101.
    getimage(0, 0, 639, 479, buf);
    cleardevice();
    putimage(0, 0, buf, COPY_PUT);
    EXPECT_EQ(getpixel(0, 0), 3);
    EXPECT_EQ(getpixel(639, 100), 3);
    std::free(buf);
}

TEST_F(Screen, LeftTextDrawsOnlyGlyphPixelsInItsCells) {
    // Colour 0 on a ground of 7 lets both be counted: the glyphs' own pixels and the ground left
    // between them.
    fill_screen(7);
    setcolor(0);
    outtextxy(100, 50, "AB");
    EXPECT_GT(count(0, 100, 50, 107, 57), 10);
    EXPECT_GT(count(0, 108, 50, 115, 57), 10);
    // Outside the two cells nothing changed; inside, the background stays
    // where the glyphs have no pixel.
    EXPECT_EQ(count(0, 0, 0, 639, 479), count(0, 100, 50, 115, 57));
    EXPECT_GT(count(7, 100, 50, 115, 57), 0);
    EXPECT_EQ(textwidth("AB"), 16);
    EXPECT_EQ(textheight("AB"), 8);
}

TEST_F(Screen, TheKthCharacterStartsEightPixelsOnAndCentringHalvesTheWidth) {
    // The 8x8 pixels from a corner, row by row, so that the same glyph at two places gives equal
    // vectors.
    auto cell = [](int x, int y) {
        std::vector<int> p;
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i)
                p.push_back(getpixel(x + i, y + j));
        return p;
    };
    setcolor(15);
    outtextxy(200, 100, "Q");
    std::vector<int> q = cell(200, 100);
    cleardevice();
    outtextxy(200, 100, "abQ");
    // The Q is the third character, so its cell starts at 200 + 2 * 8 = 216.
    EXPECT_EQ(cell(216, 100), q);
    cleardevice();
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(220, 100, "abcQ"); // 32 wide: starts 16 left of x
    // The text starts at 220 - 16 = 204 and the Q, its fourth character, at 204 + 3 * 8 = 228. The
    // whole text covers columns 204 to 235.
    EXPECT_EQ(cell(228, 100), q);
    EXPECT_EQ(count(15, 0, 0, 203, 479), 0);
    EXPECT_EQ(count(15, 236, 0, 639, 479), 0);
}

TEST_F(Screen, StrokedFontScalesWithItsSize) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 2);
    int small_w = textwidth("Legal Pad"), small_h = textheight("Legal Pad");
    settextstyle(SMALL_FONT, HORIZ_DIR, 11);
    int big_w = textwidth("SOFTWARE"), big_h = textheight("SOFTWARE");
    EXPECT_GT(small_w, 20);
    EXPECT_LT(small_w, 72); // narrower than the 8x8 font
    EXPECT_LE(small_h, 7);
    EXPECT_GT(big_h, 20);
    EXPECT_LT(big_h, 60);
    EXPECT_LT(big_w, 640);
    // Size 11 is still in force from the measurements above, and small_w holds only for size 2.
    settextstyle(SMALL_FONT, HORIZ_DIR, 2);
    setcolor(14);
    outtextxy(535, 202, "Legal Pad");
    // The strokes stay in the pad's binding, descender included.
    EXPECT_GT(count(14, 535, 202, 535 + small_w, 209), 20);
    EXPECT_EQ(count_all(14), count(14, 535, 202, 535 + small_w, 210));
}

TEST_F(Screen, CentredStrokedTextStandsAroundItsX) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 11);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setcolor(15);
    outtextxy(320, 240, "SOFTWARE");
    // The limits start reversed, so the first pixel found sets them all. If nothing was drawn,
    // right stays below left and the assertion stops the test.
    int left = 640, right = -1, top = 480;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (getpixel(x, y) == 15) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
    ASSERT_GE(right, left);
    // The outermost strokes need not lie evenly about the centre, so a few pixels are allowed. The
    // top is exact: the highest stroke starts on the given y.
    EXPECT_NEAR((left + right) / 2.0, 320, 4);
    EXPECT_EQ(top, 240);
}

TEST_F(Screen, SnapshotHoldsThePixelsInThePalette) {
    for (int c = 0; c < 16; ++c) {
        setcolor(c);
        line(c * 10, 0, c * 10 + 9, 0);
    }
    std::string file = th::scratch_dir() + "/shot.png";
    ASSERT_TRUE(write_snapshot(file.c_str()));
    th::Snapshot snap;
    ASSERT_TRUE(th::read_snapshot(file, snap));
    EXPECT_EQ(snap.width, 640);
    EXPECT_EQ(snap.height, 480);
    // Each colour has a strip of 10 pixels on row 0, and the sample is taken in its middle.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(snap.at(c * 10 + 5, 0), c);
    EXPECT_EQ(snap.at(5, 5), 0);
    EXPECT_FALSE(write_snapshot("/nonexistent-dir/shot.png"));
}

} // namespace

// The scoped forms of the platform: the saved screen that puts itself back,
// the pointer hidden for a block, and a colour or a justification held for
// a block.
#include <gtest/gtest.h>

#include <utility>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/saved_screen.h"

namespace {

constexpr Rect kArea{10, 10, 40, 30};

void paint(int colour) {
    setcolor(colour);
    for (int y = 0; y <= getmaxy(); ++y)
        line(0, y, getmaxx(), y);
    setcolor(BLACK);
}

class ScopedForms : public ::testing::Test {
  protected:
    void SetUp() override {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), 0);
        setviewport(0, 0, getmaxx(), getmaxy(), 1);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        paint(MAGENTA);
        mouse_reset();
        mouse_show();
        window_memory_limit = ~std::size_t{0};
        ASSERT_EQ(window_buffers_open, 0);
        ASSERT_EQ(window_memory_used, 0u);
    }
    void TearDown() override { window_memory_limit = ~std::size_t{0}; }
    // Pixels of a colour inside a rectangle (inclusive).
    static int count(int colour, const Rect &r) {
        int n = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                n += getpixel(x, y) == colour;
        return n;
    }
    static int pixels(const Rect &r) { return (r.right - r.left + 1) * (r.bottom - r.top + 1); }
};

// The window's steps on a path that leaves early: the screen comes back
// and the buffer is given back all the same.
bool leave_early(bool early) {
    const SavedScreen saved = SavedScreen::take(kArea);
    paint(BLUE);
    if (early)
        return true;
    paint(GREEN);
    return false;
}

TEST_F(ScopedForms, ASavedScreenComesBackOnEveryPathOut) {
    for (bool early : {true, false}) {
        paint(MAGENTA);
        leave_early(early);
        EXPECT_EQ(count(MAGENTA, kArea), pixels(kArea)) << early;
        EXPECT_EQ(window_buffers_open, 0) << early;
        EXPECT_EQ(window_memory_used, 0u) << early;
        EXPECT_TRUE(mouse_visible()) << early; // its own hide and show
    }
}

TEST_F(ScopedForms, PutBackComesBackOnceAndAtThatPoint) {
    SavedScreen saved = SavedScreen::take(kArea);
    ASSERT_TRUE(saved);
    EXPECT_EQ(window_buffers_open, 1);
    EXPECT_EQ(window_memory_used, imagesize(10, 10, 40, 30));
    paint(BLUE);
    saved.put_back();
    EXPECT_FALSE(saved);
    EXPECT_EQ(count(MAGENTA, kArea), pixels(kArea));
    EXPECT_EQ(window_buffers_open, 0);
    // Drawing after the put-back stays: the end of the scope puts nothing
    // back a second time.
    paint(GREEN);
    saved.put_back(); // nothing held: only the hide and the show
    EXPECT_EQ(count(GREEN, kArea), pixels(kArea));
    EXPECT_TRUE(mouse_visible());
}

TEST_F(ScopedForms, AMovedScreenIsOneBufferPutBackByItsLastHolder) {
    {
        SavedScreen first = SavedScreen::take(kArea);
        SavedScreen second = std::move(first);
        // What a move leaves behind holds nothing, and its end puts nothing
        // back.
        EXPECT_FALSE(first); // NOLINT(bugprone-use-after-move)
        EXPECT_TRUE(second);
        EXPECT_EQ(second.left(), 10);
        EXPECT_EQ(second.top(), 10);
        EXPECT_EQ(window_buffers_open, 1);
        paint(BLUE);
    }
    EXPECT_EQ(count(MAGENTA, kArea), pixels(kArea));
    EXPECT_EQ(window_buffers_open, 0);
    EXPECT_EQ(window_memory_used, 0u);
}

TEST_F(ScopedForms, AssigningOverAHeldScreenPutsThatOneBackFirst) {
    constexpr Rect other{100, 100, 120, 110};
    SavedScreen held = SavedScreen::take(kArea);
    paint(BLUE);
    SavedScreen next = SavedScreen::take(other);
    paint(GREEN);
    held = std::move(next);
    EXPECT_EQ(count(MAGENTA, kArea), pixels(kArea)); // the first came back
    EXPECT_EQ(count(GREEN, other), pixels(other));
    EXPECT_EQ(window_buffers_open, 1);
    held.put_back();
    EXPECT_EQ(count(BLUE, other), pixels(other));
    EXPECT_EQ(window_buffers_open, 0);
    EXPECT_EQ(window_memory_used, 0u);
}

TEST_F(ScopedForms, NoBufferBeyondTheLimitAndNothingDrawn) {
    window_memory_limit = imagesize(10, 10, 40, 30) - 1;
    const SavedScreen saved = SavedScreen::take(kArea);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.image(), nullptr);
    EXPECT_EQ(window_buffers_open, 0);
    EXPECT_EQ(window_memory_used, 0u);
    EXPECT_EQ(count(MAGENTA, kArea), pixels(kArea));
    // Exactly the limit is enough.
    window_memory_limit = imagesize(10, 10, 40, 30);
    EXPECT_TRUE(SavedScreen::take(kArea));
}

TEST_F(ScopedForms, PointerHiddenNestsAndShowsOnceAtItsEarlyEnd) {
    {
        PointerHidden outer;
        EXPECT_FALSE(mouse_visible());
        {
            const PointerHidden inner;
            EXPECT_FALSE(mouse_visible());
        }
        EXPECT_FALSE(mouse_visible()); // still the outer block's hide
        outer.show();
        EXPECT_TRUE(mouse_visible());
        // The end of the block shows nothing more: a hide after it is not
        // undone by it.
        mouse_hide();
    }
    EXPECT_FALSE(mouse_visible());
    mouse_show();
    EXPECT_TRUE(mouse_visible());
    // Shown for a block inside hidden drawing, hidden again after it.
    mouse_hide();
    {
        const PointerShown shown;
        EXPECT_TRUE(mouse_visible());
    }
    EXPECT_FALSE(mouse_visible());
}

TEST_F(ScopedForms, AColourAndAJustificationHeldForABlock) {
    setcolor(BLUE);
    {
        const DrawingColour red(LIGHTRED);
        EXPECT_EQ(getcolor(), LIGHTRED);
    }
    EXPECT_EQ(getcolor(), BLACK); // the drawing goes on in black
    {
        const DrawingColour white(WHITE, GREEN);
        EXPECT_EQ(getcolor(), WHITE);
    }
    EXPECT_EQ(getcolor(), GREEN);
    // Centred while the block lasts, left/top after it: "A" drawn at x 100
    // stands left of 100, then at 100.
    paint(BLACK);
    setcolor(WHITE);
    {
        const TextJustified centred(CENTER_TEXT, TOP_TEXT);
        outtextxy(100, 50, "A");
    }
    outtextxy(100, 70, "A");
    EXPECT_GT(count(WHITE, Rect{92, 50, 99, 57}), 0);
    EXPECT_EQ(count(WHITE, Rect{92, 70, 99, 77}), 0);
    EXPECT_GT(count(WHITE, Rect{100, 70, 107, 77}), 0);
}

} // namespace

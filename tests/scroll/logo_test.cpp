// The start-up logo: its outline, its waiting for a key and the wipe.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "scroll/scroll.h"
#include "toolkit_support.h"

namespace {

void clear_screen(int colour) {
    setcolor(colour);
    for (int y = 0; y < 480; ++y)
        line(0, y, 639, y);
}

TEST(Logo, OutlineIsClosedAndStaysInItsBox) {
    tk::init_screen();
    clear_screen(1);
    setcolor(15);
    drawlogo(65, 200);
    // Filled from (x+2, y+2), the inside never leaks out of the box
    // x..x+510, y-100..y+10.
    setfillstyle(SOLID_FILL, 4);
    floodfill(67, 202, 15);
    const th::Snapshot s = tk::screen();
    int inside = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const int c = s.at(x, y);
            const bool in_box = x >= 65 && x <= 575 && y >= 100 && y <= 210;
            if (!in_box) {
                ASSERT_EQ(c, 1) << x << "," << y;
            }
            if (c == 4)
                ++inside;
        }
    // Six letters on their band fill a good part of the box.
    EXPECT_GT(inside, 15000);
    EXPECT_LT(inside, 40000);
}

TEST(Logo, BevelEndsWithBlackAndWipeLeavesOnlyTheTopRow) {
    tk::init_screen();
    clear_screen(3);
    HiliteLogo(65, 200);
    EXPECT_EQ(getcolor(), 0);
    EXPECT_GT(tk::count_colour(tk::screen(), 60, 95, 580, 215, 15), 500);
    EXPECT_GT(tk::count_colour(tk::screen(), 60, 95, 580, 215, 8), 500);
    divideit();
    const th::Snapshot s = tk::screen();
    EXPECT_EQ(tk::count_colour(s, 0, 1, 639, 479, 0), 640 * 479);
    EXPECT_EQ(tk::count_colour(s, 0, 0, 639, 0, 3), 640);
    EXPECT_EQ(getcolor(), 0);
}

TEST(Logo, WaitsForAKeyNotAClickThenWipes) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run =
        tk::run_scene("logo", dir, "click 320 300\nclick 10 10\nsnap logo.png\nkey a\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "colour"), "0");
    EXPECT_EQ(th::compare_golden(dir + "/logo.png", "toolkit_logo.png"), "");
    const th::Snapshot after = tk::snap(dir, "after.png");
    EXPECT_EQ(tk::count_colour(after, 0, 1, 639, 479, 0), 640 * 479);
}

} // namespace

// Windows: the message dialog, the close box, the save-under buffers and the
// out-of-memory exit.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "scroll/scroll.h"
#include "toolkit_support.h"

namespace {

// The script first sends the input that must leave the dialog open: three keys, two clicks off the
// button, and an "r" joined straight onto the click text for the OK button, which makes a
// different command from the plain click. Only then is during.png taken, so it would lack the
// message if one of these had closed the dialog; the last Enter ends it.
TEST(MsgDialog, IgnoresOtherKeysAndClicksAndPutsTheScreenBack) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run =
        tk::run_scene("msgdialog", dir,
                      "key a\nkey Space\nkey Down\nclick 100 100\nclick 300 200\nr" +
                          th::click(MESSAGE_OK_BUTTON) + "snap during.png\nkey Enter\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const th::Snapshot during = tk::snap(dir, "during.png");
    // The message has 27 characters of 8 pixels, so half its width is 4 * 27 = 108 and centring on
    // x = 320 puts its left edge at 212.
    EXPECT_TRUE(tk::text_at(during, 320 - 4 * 27, 160, "File TEST.ZDB Saved to Disk", BLACK));
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")));
    EXPECT_EQ(tk::field(run, "buffers"), "0");
    EXPECT_EQ(tk::field(run, "visible"), "1"); // the pointer is back as it was
}

// Each way out is the whole script of its own run, so one that fails cannot be hidden by another.
TEST(MsgDialog, EndsOnEnterEscapeOrOk) {
    for (const std::string &script :
         {std::string("key Enter\n"), std::string("key Esc\n"), th::click(MESSAGE_OK_BUTTON)}) {
        const std::string dir = th::scratch_dir();
        const th::RunResult run = tk::run_scene("msgdialog", dir, script);
        EXPECT_EQ(run.status, 0) << script << run.err;
        EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")))
            << script;
    }
}

TEST(MsgDialog, ALineTooLongForTheWindowIsCutInsideIt) {
    const std::string dir = th::scratch_dir();
    const std::string message(80, 'W');
    const th::RunResult run = tk::run_scene("msgdialog", dir, "snap during.png\nkey Enter\n",
                                            {{"TOOLKIT_MESSAGE", message}});
    ASSERT_EQ(run.status, 0) << run.err;
    // 80 characters would fill all 640 pixels. The first 49 are expected, and the centring uses
    // the cut length: 320 - 4 * 49 = 124 up to 516.
    EXPECT_TRUE(
        tk::text_at(tk::snap(dir, "during.png"), 320 - 4 * 49, 160, std::string(49, 'W'), BLACK));
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")));
}

TEST(MsgDialog, RepeatedMessagesDoNotUseUpMemory) {
    const std::string dir = th::scratch_dir();
    // One Enter for each of the 200 messages, all shown by the same process, so that a leak in one
    // message adds up.
    std::string keys = "keys";
    for (int i = 0; i < 200; ++i)
        keys += " Enter";
    const th::RunResult run =
        tk::run_scene("msgdialog", dir, keys + "\n", {{"TOOLKIT_COUNT", "200"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "buffers"), "0");
    EXPECT_EQ(tk::field(run, "visible"), "1"); // the pointer is back as it was
    EXPECT_EQ(tk::field(run, "used"), "0");
}

TEST(Complain, NoMemoryForAWindowEndsWithTheMessage) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run =
        tk::run_scene("budget", dir, "key Enter\n", {{"TOOLKIT_LIMIT", "1000"}});
    // Running out of memory is expected to end with status 0 and its text on standard output,
    // which is compared whole, so the scene may print nothing else.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "You ran out of RAM memory writing a screen window. You need\n"
                       "at least 512K of FREE RAM memory to run Hoardix!. Use the DOS 5.0\n"
                       "command MEM to see what you've got free. Remove unnecessary TSR\n"
                       "programs or drivers and re-run...\n");
}

TEST(WinClose, OnlyInsideTheCloseBoxCounts) {
    // The close box of a window at (100, 100) is (105, 105)-(125, 125).
    const std::string dir = th::scratch_dir();
    // The first three clicks lie on the left, bottom and right edge lines and must not count; the
    // last two are one pixel inside the corners and must. Each press reports its own closeN line.
    const th::RunResult run =
        tk::run_scene("winclose", dir,
                      "click 105 110\nclick 110 125\nclick 125 110\nclick 106 106\nclick 124 124\n",
                      {{"TOOLKIT_PRESSES", "5"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "close0"), "0");
    EXPECT_EQ(tk::field(run, "close1"), "0");
    EXPECT_EQ(tk::field(run, "close2"), "0");
    EXPECT_EQ(tk::field(run, "close3"), "1");
    EXPECT_EQ(tk::field(run, "close4"), "1");
}

TEST(SaveUnder, ThousandsOfWindowsReleaseEveryBuffer) {
    tk::init_screen();
    // Save-under leaves black behind, so the screen is filled with another colour to make a pixel
    // that was not restored show up.
    setcolor(MAGENTA);
    for (int y = 0; y < 480; ++y)
        line(0, y, 639, y);
    const th::Snapshot before = tk::screen();
    listboxlen = 0; // the list box opens and closes at once
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(ListBox(100, 100), 101);
    for (int i = 0; i < 3000; ++i) {
        // The two rectangles overlap, and b saves the black that a left there. They must be put
        // back in reverse order: with a first, b would then paint that black over the restored
        // magenta.
        SavedScreen a = save_under(10, 10, 40, 30);
        SavedScreen b = save_under(20, 20, 50, 40);
        EXPECT_EQ(window_buffers_open, 2);
        b.put_back();
        a.put_back();
    }
    EXPECT_EQ(window_buffers_open, 0);
    EXPECT_EQ(window_memory_used, 0u);
    EXPECT_TRUE(tk::same_pixels(before, tk::screen()));
}

TEST(SaveUnder, TheCoveredRectangleTurnsBlack) {
    tk::init_screen();
    setcolor(MAGENTA);
    for (int y = 0; y < 480; ++y)
        line(0, y, 639, y);
    // Both corners belong to the rectangle: (30, 30) is covered while (31, 30) keeps its colour.
    SavedScreen saved = save_under(10, 10, 30, 30);
    EXPECT_EQ(getpixel(10, 10), BLACK);
    EXPECT_EQ(getpixel(30, 30), BLACK);
    EXPECT_EQ(getpixel(31, 30), MAGENTA);
    saved.put_back();
    EXPECT_EQ(getpixel(20, 20), MAGENTA);
}

} // namespace

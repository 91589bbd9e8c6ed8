// The help viewer: reading the topic's file from the program directory,
// scrolling by line and by page, long lines, missing files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/graphics.h"
#include "scroll/windows.h"
#include "shell/help.h"
#include "toolkit_support.h"

using namespace hoardix;

namespace {

// Rows of the window: x HELP_TEXT_X, y 17 apart.
int row_y(int k) {
    // k counts from 0, so row_y(3) is HELP_TEXT_Y + 51. The tests look at rows 0 to 3, which is
    // also the distance a button pages.
    return HELP_TEXT_Y + 17 * k;
}
// Joined directly to the steps that follow, so the text from th::click has to end its own line.
// Pass neither of these to repeat, which adds a line end itself.
const std::string kDown = th::click(HELP_DOWN_BUTTON);
const std::string kUp = th::click(HELP_UP_BUTTON);

// A snapshot, taken once the viewer is back to reading keys.
std::string snap_step(const std::string &file) {
    return "snap " + file + "\n";
}

std::string repeat(const std::string &step, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += step + "\n";
    return s;
}

// Copies the help fixtures into dir before the child starts, so a test that needs its own version
// of a fixture file must write it afterwards and call run_scene itself. env is taken by value, and
// topic replaces any TOOLKIT_TOPIC the caller put in it.
th::RunResult run_help(const std::string &dir, int topic, const std::string &script,
                       std::map<std::string, std::string> env = {}) {
    th::copy_fixture("toolkit/help", dir);
    env["TOOLKIT_TOPIC"] = std::to_string(topic);
    return tk::run_scene("help", dir, script, env);
}

// No black text pixel in the text area.
bool no_text(const th::Snapshot &s) {
    // Both corners are inclusive. The area ends at x 511 because the scroll bar's own black pixels
    // would otherwise count as text.
    return tk::count_colour(s, HELP_TEXT_X, 128, 511, 190, BLACK) == 0;
}

TEST(Help, ArrowsScrollOneLineUpToTheEmptyRowAfterTheText) {
    // Ten lines ending with a line end: eleven reads, the last row empty.
    const std::string dir = th::scratch_dir();
    const th::RunResult run =
        run_help(dir, 1,
                 snap_step("top0.png") + repeat("key Down", 9) + snap_step("top9.png") +
                     "key Down\n" + snap_step("top10.png") + "key Down\n" + snap_step("still.png") +
                     "key Up\n" + snap_step("back.png") + "key Esc\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const th::Snapshot top0 = tk::snap(dir, "top0.png");
    for (int k = 0; k < 4; ++k) {
        char text[32];
        std::snprintf(text, sizeof text, "LINE %02d", k + 1);
        EXPECT_TRUE(tk::text_at(top0, HELP_TEXT_X, row_y(k), text, BLACK)) << k;
    }
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "top9.png"), HELP_TEXT_X, row_y(0), "LINE 10", BLACK));
    EXPECT_TRUE(no_text(tk::snap(dir, "top10.png")));
    EXPECT_TRUE(no_text(tk::snap(dir, "still.png")));
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "back.png"), HELP_TEXT_X, row_y(0), "LINE 10", BLACK));
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")));
    EXPECT_EQ(tk::field(run, "buffers"), "0");
    EXPECT_EQ(tk::field(run, "visible"), "1"); // the pointer is back as it was
}

TEST(Help, DownButtonPagesByFourAndNoFurtherThanTheText) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run = run_help(dir, 1,
                                       kDown + snap_step("p1.png") + kDown + snap_step("p2.png") +
                                           kDown + snap_step("p3.png") + "key Esc\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "p1.png"), HELP_TEXT_X, row_y(0), "LINE 05", BLACK));
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "p2.png"), HELP_TEXT_X, row_y(0), "LINE 09", BLACK));
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "p2.png"), HELP_TEXT_X, row_y(1), "LINE 10", BLACK));
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "p3.png"), HELP_TEXT_X, row_y(0), "LINE 09", BLACK));
}

TEST(Help, UpButtonNeedsFourLinesAboveWhileTheArrowStepsToTheTop) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run =
        run_help(dir, 1,
                 "key Down\nkey Down\n" + kUp + snap_step("button.png") + "key Up\n" +
                     snap_step("one.png") + "key Up\n" + snap_step("zero.png") +
                     repeat("key Down", 6) + kUp + snap_step("page.png") + "key Esc\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "button.png"), HELP_TEXT_X, row_y(0), "LINE 03", BLACK));
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "one.png"), HELP_TEXT_X, row_y(0), "LINE 02", BLACK));
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "zero.png"), HELP_TEXT_X, row_y(0), "LINE 01", BLACK));
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "page.png"), HELP_TEXT_X, row_y(0), "LINE 03", BLACK));
}

TEST(Help, LongLineGoesOnInTheNextRowAndIsClippedBeforeTheScrollBar) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run = run_help(dir, 3, snap_step("long.png") + "key Esc\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const th::Snapshot s = tk::snap(dir, "long.png");
    // 70 characters: 67 fill the first row and the remaining three, HIJ, start the second, so the
    // next line of the file, SECOND, moves down to the third.
    const std::string line = std::string("ABCDEFGHIJ") + "ABCDEFGHIJ" + "ABCDEFGHIJ" +
                             "ABCDEFGHIJ" + "ABCDEFGHIJ" + "ABCDEFGHIJ" + "ABCDEFGHIJ";
    // The first 67 characters make the first row; 57 of them show.
    EXPECT_TRUE(tk::text_at(s, HELP_TEXT_X, row_y(0), line.substr(0, 57), BLACK));
    // Columns 512 to 539 beside the first row must hold no black, which catches any of the ten
    // clipped characters that run on to the right.
    EXPECT_EQ(tk::count_colour(s, 512, row_y(0), 539, row_y(0) + 7, BLACK), 0);
    EXPECT_TRUE(tk::text_at(s, HELP_TEXT_X, row_y(1), "HIJ", BLACK));
    EXPECT_TRUE(tk::text_at(s, HELP_TEXT_X, row_y(2), "SECOND", BLACK));
    // The scroll track between the buttons is untouched.
    EXPECT_EQ(tk::count_colour(s, HELP_TRACK.left, HELP_TRACK.top, HELP_TRACK.right,
                               HELP_TRACK.bottom, LIGHTGRAY),
              21 * 49);
    // The title names the file, centred on the title bar.
    EXPECT_TRUE(tk::text_at(s, 306 - 4 * 19, 110, "HELP:  FILEOPEN.HLP", WHITE));
}

TEST(Help, ReadsNoMoreThanFiftyLines) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run =
        run_help(dir, 7, repeat("key Down", 60) + snap_step("end.png") + "key Esc\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "end.png"), HELP_TEXT_X, row_y(0), "LINE 50", BLACK));
    EXPECT_EQ(
        tk::count_colour(tk::snap(dir, "end.png"), HELP_TEXT_X, row_y(1), 511, row_y(3) + 7, BLACK),
        0);
}

TEST(Help, MissingFileGivesAnEmptyWindowThatStillCloses) {
    const std::string dir = th::scratch_dir();
    // MASK.HLP is not in the program directory.
    const th::RunResult run = run_help(dir, 9,
                                       "key Down\n" + kDown + kUp + snap_step("empty.png") +
                                           th::click(close_box(HELP_WINDOW.left, HELP_WINDOW.top)));
    ASSERT_EQ(run.status, 0) << run.err;
    const th::Snapshot s = tk::snap(dir, "empty.png");
    EXPECT_TRUE(no_text(s));
    // Characters are 8 pixels wide, so centring on x 306 means starting 4 pixels to the left for
    // each one: 15 characters start at 246.
    EXPECT_TRUE(tk::text_at(s, 306 - 4 * 15, 110, "HELP:  MASK.HLP", WHITE));
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")));
}

TEST(Help, AnyBytesInTheFileAreShownWithoutHarm) {
    const std::string dir = th::scratch_dir();
    std::string bytes;
    // A fixed formula instead of random numbers, so a failure can be repeated. The i / 13 term
    // shifts the pattern: i = 1 gives 239, i = 13 gives 36.
    for (int i = 0; i < 6000; ++i)
        bytes += static_cast<char>((i * 7919 + i / 13) % 256);
    // The length 7 is needed because the text begins with zero bytes; without it the string would
    // be built empty.
    bytes += std::string("\0\0\r\r\n\n\xff", 7);
    th::copy_fixture("toolkit/help", dir);
    // Written after the fixtures are copied, so that these bytes are what the viewer reads.
    th::write_file(dir + "/UTILS.HLP", bytes);
    const th::RunResult run = tk::run_scene(
        "help", dir, repeat("key Down", 55) + kDown + kUp + "key Esc\n", {{"TOOLKIT_TOPIC", "10"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")));
}

TEST(Help, TopicsWithoutAFileShowTheMainHelp) {
    for (int topic : {0, 4, 11, -3}) {
        // Adding 10 keeps the directory names distinct and without a minus sign: -3 becomes 7.
        const std::string dir = th::scratch_dir(std::to_string(topic + 10));
        const th::RunResult run = run_help(dir, topic, snap_step("main.png") + "key Esc\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const th::Snapshot s = tk::snap(dir, "main.png");
        EXPECT_TRUE(tk::text_at(s, 306 - 4 * 15, 110, "HELP:  MAIN.HLP", WHITE)) << topic;
        EXPECT_TRUE(tk::text_at(s, HELP_TEXT_X, row_y(0), "LINE 01", BLACK)) << topic;
    }
}

TEST(Help, ReadsFromTheProgramDirectoryWhateverIsCurrent) {
    const std::string dir = th::scratch_dir();
    std::filesystem::create_directories(dir + "/SUB");
    // A decoy with the same name as the main help. The scene changes into SUB before opening the
    // viewer, so a read from the current directory would show this text.
    th::write_file(dir + "/SUB/MAIN.HLP", th::dos("NOT THIS ONE\n"));
    const th::RunResult run =
        run_help(dir, 1, snap_step("main.png") + "key Esc\n", {{"TOOLKIT_CHDIR", "SUB"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "main.png"), HELP_TEXT_X, row_y(0), "LINE 01", BLACK));
    // Reading from the program directory must not leave it current: the caller is still in SUB
    // afterwards.
    EXPECT_EQ(tk::field(run, "cwd"), "C:\\SUB");
}

} // namespace

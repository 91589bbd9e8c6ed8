// The list box, driven by scripts: stepping, paging, the thumb, the arrow
// buttons held down, the double click and the keys it ignores.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "scroll/listbox.h"
#include "shell/help.h"
#include "toolkit_support.h"

using namespace hoardix;

namespace {

// The box stands at (200, 150): rows at x 210..385 from y 158 + 12k, the
// scroll bar at x 400..420, its track from y 175 to 269, OK at 282..332.
constexpr int kX = 200, kY = 150, kSx = listbox_track(kX, kY).left;

int row_y(int k) {
    return listbox_row_text_y(kY, k) + 5;
}

struct Case {
    const char *name;
    int rows; // rows filled; listboxlen is rows - 1
    const char *script;
    int result;
    int selected_row;    // the row position (0 to 9) shown selected at the snapshot
    bool closes = false; // the script itself closes the box: no snapshot
};

class ListBoxCase : public ::testing::TestWithParam<Case> {};

TEST_P(ListBoxCase, ClosesWithTheSelectedRow) {
    const Case &c = GetParam();
    const std::string dir = th::scratch_dir(c.name);
    const std::string script =
        std::string(c.script) + (c.closes ? "\n" : "\nsnap at.png\nkey Enter\n");
    const th::RunResult run =
        tk::run_scene("listbox", dir, script, {{"TOOLKIT_ROWS", std::to_string(c.rows)}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), std::to_string(c.result));
    EXPECT_EQ(tk::field(run, "buffers"), "0");
    EXPECT_EQ(tk::field(run, "visible"), "1"); // the pointer is back as it was
    if (c.closes)
        return;
    const th::Snapshot at = tk::snap(dir, "at.png");
    // The selected band is black, the others white; its text is white.
    for (int k = 0; k < 10 && k < c.rows; ++k)
        EXPECT_EQ(at.at(kX + 12, kY + 9 + 12 * k), k == c.selected_row ? BLACK : WHITE)
            << "row " << k;
    char text[32];
    std::snprintf(text, sizeof text, "ROW %02d", c.result);
    EXPECT_TRUE(tk::text_at(at, listbox_row_text_x(kX), listbox_row_text_y(kY, c.selected_row),
                            text, WHITE));
}

const std::string kTrackBelow = "click 410 265";
const std::string kTrackAbove = "click 410 180";

std::string repeat(const std::string &step, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += step + "\n";
    return s;
}

const std::string kDown3 = repeat("key Down", 3);
const std::string kDown6 = repeat("key Down", 6);
const std::string kDown10 = repeat("key Down", 10);
const std::string kDown12 = repeat("key Down", 12);
const std::string kUp2 = repeat("key Up", 2);
const std::string kPage8 = repeat(kTrackBelow, 8);
const std::string kStepsThenPageUp = kDown10 + kTrackAbove;
const std::string kDown12Up2 = kDown12 + kUp2;
const std::string kTrackFive = repeat("click 410 260", 2);
const std::string kRowTwice =
    "click 250 " + std::to_string(row_y(3)) + "\nclick 250 " + std::to_string(row_y(3));
const std::string kRowThenOther =
    "click 250 " + std::to_string(row_y(3)) + "\nclick 250 " + std::to_string(row_y(5));
const std::string kBeyondLast = "click 250 " + std::to_string(row_y(7));
const std::string kEscape = "key Esc\nkey Down\nkey Esc";

INSTANTIATE_TEST_SUITE_P(
    Moves, ListBoxCase,
    ::testing::Values(Case{"EnterAtOnce", 26, "", 0, 0}, Case{"StepDown", 26, kDown3.c_str(), 3, 3},
                      // The shown rows follow the selection past the tenth row and back.
                      Case{"StepPastTheWindow", 26, kDown12.c_str(), 12, 9},
                      Case{"StepBackUp", 26, kDown12Up2.c_str(), 10, 7},
                      // Five rows: the down arrow stops at the last row.
                      Case{"ShortListStops", 5, kDown6.c_str(), 4, 4},
                      // Ten rows or fewer: a click on the track below the thumb is a step.
                      Case{"ShortListTrackSteps", 5, kTrackFive.c_str(), 2, 2},
                      // listboxlen 25: a page is 2 rows; the selection goes to the new top.
                      Case{"PageDown", 26, kTrackBelow.c_str(), 2, 0},
                      // Page down near the end shows rows 16 to 25 with the last selected.
                      Case{"PageDownToTheEnd", 26, kPage8.c_str(), 25, 9},
                      // Page up from rows 1 to 10 shows rows 0 to 9 with row 0 selected.
                      Case{"PageUpToTheStart", 26, kStepsThenPageUp.c_str(), 0, 0},
                      // Two clicks on the same row choose it.
                      Case{"DoubleClick", 26, kRowTwice.c_str(), 3, 3, true},
                      // A click on another row only moves the selection.
                      Case{"ClickMoves", 26, kRowThenOther.c_str(), 5, 5},
                      // A row position below the last row is ignored.
                      Case{"BeyondLastRow", 5, kBeyondLast.c_str(), 0, 0},
                      // Escape does nothing.
                      Case{"EscapeIgnored", 26, kEscape.c_str(), 1, 1}),
    [](const auto &param_info) { return std::string(param_info.param.name); });

TEST(ListBox, ThumbStandsAtTheScaledRow) {
    // 13 x 2.96 = 38.48: the thumb's top is 38 pixels below the first place.
    const std::string dir = th::scratch_dir();
    const th::RunResult run =
        tk::run_scene("listbox", dir, repeat("key Down", 13) + "snap at.png\nkey Enter\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), "13");
    const th::Snapshot at = tk::snap(dir, "at.png");
    const int top = kY + 26 + 38;
    EXPECT_EQ(at.at(kSx + 10, top), BLACK);          // the thumb's outline
    EXPECT_EQ(at.at(kSx + 10, top + 1), WHITE);      // its light edge
    EXPECT_EQ(at.at(kSx + 10, top - 1), LIGHTGRAY);  // the track above it
    EXPECT_EQ(at.at(kSx + 10, top + 20), BLACK);     // its bottom outline
    EXPECT_EQ(at.at(kSx + 10, top + 21), LIGHTGRAY); // the track below it
    // The first place of the thumb was erased.
    EXPECT_EQ(at.at(kSx + 10, kY + 26), LIGHTGRAY);
}

TEST(ListBox, HoldingTheDownArrowScrollsToTheLastRowAndStops) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run = tk::run_scene(
        "listbox", dir, th::hold(listbox_down_button(kX, kY), 60) + "snap at.png\nkey Enter\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), "25");
    const th::Snapshot at = tk::snap(dir, "at.png");
    EXPECT_TRUE(
        tk::text_at(at, listbox_row_text_x(kX), listbox_row_text_y(kY, 0), "ROW 16", BLACK));
    EXPECT_TRUE(
        tk::text_at(at, listbox_row_text_x(kX), listbox_row_text_y(kY, 9), "ROW 25", WHITE));
}

TEST(ListBox, HoldingTheUpArrowScrollsBackToTheFirstRow) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run = tk::run_scene(
        "listbox", dir,
        repeat("key Down", 15) + th::hold(listbox_up_button(kX, kY), 30) + "key Enter\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), "0");
}

TEST(ListBox, OkButtonClosesWithTheSelection) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run =
        tk::run_scene("listbox", dir, "key Down\n" + th::click(listbox_ok_button(kX, kY)));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), "1");
}

TEST(ListBox, SingleRowGives101AndLeavesTheScreenAsItWas) {
    const std::string dir = th::scratch_dir();
    // No input at all: the box must not wait.
    const th::RunResult run = tk::run_scene("listbox", dir, "", {{"TOOLKIT_ROWS", "1"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), "101");
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")));
    EXPECT_EQ(tk::field(run, "buffers"), "0");
    EXPECT_EQ(tk::field(run, "visible"), "1"); // the pointer is back as it was
}

TEST(ListBox, EmptyListShowsNoRowsAndGivesRowZero) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run = tk::run_scene("listbox", dir, "key Down\nsnap at.png\nkey Enter\n",
                                            {{"TOOLKIT_ROWS", "0"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), "0");
    const th::Snapshot at = tk::snap(dir, "at.png");
    EXPECT_EQ(tk::count_colour(at, kX + 10, kY + 8, kX + 185, kY + 130, BLACK), 0);
}

TEST(ListBox, NeverGoesBeyondTheHundredRows) {
    // A listboxlen beyond the table is taken as its last row.
    const std::string dir = th::scratch_dir();
    const th::RunResult run = tk::run_scene(
        "listbox", dir, th::hold(listbox_down_button(kX, kY), 150) + "snap at.png\nkey Enter\n",
        {{"TOOLKIT_ROWS", "100"}, {"TOOLKIT_LEN", "3000"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), "99");
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "at.png"), listbox_row_text_x(kX),
                            listbox_row_text_y(kY, 9), "ROW 99", WHITE));
}

TEST(ListBox, ScreenIsPutBackAndTheLookIsKept) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run =
        tk::run_scene("listbox", dir, repeat("key Down", 3) + "snap look.png\nkey Enter\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")));
    EXPECT_EQ(th::compare_golden(dir + "/look.png", "toolkit_listbox.png"), "");
}

TEST(ListBox, LongRowsAreCutAtTheWindowFrame) {
    // 39 characters run on over the scroll bar up to the frame, never past it.
    const std::string dir = th::scratch_dir();
    const th::RunResult run =
        tk::run_scene("listbox", dir, "snap wide.png\nkey Enter\n", {{"TOOLKIT_WIDE", "1"}});
    ASSERT_EQ(run.status, 0) << run.err;
    const th::Snapshot s = tk::snap(dir, "wide.png");
    EXPECT_TRUE(tk::text_at(s, listbox_row_text_x(kX), listbox_row_text_y(kY, 5),
                            "ROW 05 456789012345678901", BLACK));
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")));
}

TEST(ListBox, HelpKeyOpensTheFileChooserHelp) {
    const std::string dir = th::scratch_dir();
    th::write_file(dir + "/FILEOPEN.HLP", th::dos("CHOOSING A FILE\n"));
    const th::RunResult run =
        tk::run_scene("listbox", dir, "key ?\nsnap help.png\nkey Esc\nkey Down\nkey Enter\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), "1");
    EXPECT_TRUE(
        tk::text_at(tk::snap(dir, "help.png"), HELP_TEXT_X, HELP_TEXT_Y, "CHOOSING A FILE", BLACK));
}

} // namespace

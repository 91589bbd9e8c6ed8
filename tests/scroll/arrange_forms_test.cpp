// The arrange forms of the toolkit, seen through the arrange program: its
// file chooser (a window without a title bar, no way out but the close box)
// and its text entry field (black text, "Default" for less than two
// characters).
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "scroll/arrange_file_chooser.h"
#include "toolkit_support.h"

using namespace arrange;

namespace {

TEST(ArrangeForms, FileChooserHasNoTitleBarAndOnlyTheCloseBoxLeaves) {
    const std::string dir = th::scratch_dir();
    th::copy_fixture("toolkit/arrange", dir);
    const th::RunResult run = th::run_headless(th::arrange_bin(), dir,
                                               "key a\nsnap main.png\nkey s\nsnap chooser.png\n"
                                               "key Esc\nkey Down\nkey a\nsnap still.png\n" +
                                                   th::click(ARRANGE_CHOOSER_LIST_BUTTON) +
                                                   "click 235 315\nsnap back.png\nkey x\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const th::Snapshot chooser = tk::snap(dir, "chooser.png");
    // menu_window(225, 300, 520, 450): the title area stays white above the
    // dark grey line at y 325, beside the close box.
    EXPECT_EQ(tk::count_colour(chooser, 251, 304, 516, 324, WHITE), 266 * 21);
    EXPECT_EQ(tk::count_colour(chooser, 251, 325, 517, 325, DARKGRAY), 267);
    EXPECT_EQ(chooser.at(230, 315), BLACK); // the close box's outline at (230, 305)-(250, 325)
    EXPECT_TRUE(tk::text_at(chooser, 230, ARRANGE_CHOOSER_NAME_Y, "FILENAME:", BLACK));
    EXPECT_TRUE(tk::text_at(chooser, 230, ARRANGE_CHOOSER_PATH_Y, "PATH:", BLACK));
    EXPECT_TRUE(
        tk::text_at(chooser, ARRANGE_CHOOSER_PATH_X, ARRANGE_CHOOSER_PATH_Y, "C:\\", LIGHTRED));
    EXPECT_TRUE(
        tk::text_at(chooser, ARRANGE_CHOOSER_NAME_X, ARRANGE_CHOOSER_NAME_Y, "SAMPLE", LIGHTRED));
    // Escape and other keys do nothing; the list button with a single file
    // leaves it selected.
    EXPECT_TRUE(tk::same_pixels(chooser, tk::snap(dir, "still.png")));
    // The close box puts the main screen back.
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "main.png"), tk::snap(dir, "back.png")));
}

TEST(ArrangeForms, TextEntryDrawsInBlackAndGivesDefaultForOneCharacter) {
    // The type editor's label window: the box beside the first label opens
    // the rename window, whose entry field is arrange's.
    const std::string dir = th::scratch_dir();
    th::copy_fixture("toolkit/arrange", dir);
    const th::RunResult run =
        th::run_headless(th::arrange_bin(), dir,
                         "key a\nkey t\nkey n\n"
                         "click 260 186\nkey q\nsnap typing.png\nkey Enter\nsnap one.png\n"
                         "click 260 186\ntype qr\nkey Backspace\nkey Backspace\nkey Enter\n"
                         "snap none.png\n"
                         "click 260 186\ntype qr\nkey Enter\nsnap two.png\n"
                         "key Esc\nkey x\nkey x\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "typing.png"), 25, 265, "q_", 0));
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "one.png"), 110, 185, "Default", 0));
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "none.png"), 110, 185, "Default", 0));
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "two.png"), 110, 185, "qr", 0));
}

} // namespace

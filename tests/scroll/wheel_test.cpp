// The mouse wheel: in the list box and the help viewer each step away from
// the user acts as an Up arrow and each step towards as a Down arrow; a
// screen without the wheel lets its steps go, so that the next screen never
// sees them. The wheel is turned with the platform's test hook as the
// screen opens; the move that starts each script is applied at the screen's
// first mouse query, which sees the steps.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "shell/help.h"
#include "toolkit_support.h"

using namespace hoardix;

namespace {

std::string repeat(const std::string &step, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += step + "\n";
    return s;
}

// The arrow keys a number of wheel steps stands for.
std::string arrows(int wheel) {
    return repeat(wheel > 0 ? "key Up" : "key Down", wheel > 0 ? wheel : -wheel);
}

TEST(Wheel, StepsTheListBoxAsTheArrowKeysDo) {
    struct Case {
        const char *name;
        int rows, wheel, result;
    };
    const Case cases[] = {
        {"three down", 26, -3, 3},
        {"past the shown rows", 26, -12, 12},
        {"up at the first row", 26, 2, 0},
        {"down past the last row", 5, -9, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string wheel_dir = th::scratch_dir(std::string(c.name) + "-wheel"),
                          keys_dir = th::scratch_dir(std::string(c.name) + "-keys");
        const std::map<std::string, std::string> rows = {{"TOOLKIT_ROWS", std::to_string(c.rows)}};
        auto wheel = rows;
        wheel["TOOLKIT_WHEEL"] = std::to_string(c.wheel);
        const th::RunResult by_wheel =
            tk::run_scene("listbox", wheel_dir, "move 1 1\nsnap at.png\nkey Enter\n", wheel);
        const th::RunResult by_keys = tk::run_scene(
            "listbox", keys_dir, "move 1 1\n" + arrows(c.wheel) + "snap at.png\nkey Enter\n", rows);
        ASSERT_EQ(by_wheel.status, 0) << by_wheel.err;
        ASSERT_EQ(by_keys.status, 0) << by_keys.err;
        EXPECT_EQ(tk::field(by_wheel, "result"), std::to_string(c.result));
        EXPECT_EQ(tk::field(by_keys, "result"), std::to_string(c.result));
        EXPECT_TRUE(tk::same_pixels(tk::snap(wheel_dir, "at.png"), tk::snap(keys_dir, "at.png")));
        EXPECT_EQ(tk::field(by_wheel, "visible"), "1");
    }
}

TEST(Wheel, ScrollsTheHelpTextAsTheArrowKeysDo) {
    for (const int steps : {-3, -20, 1}) {
        SCOPED_TRACE(steps);
        const std::string wheel_dir = th::scratch_dir("wheel" + std::to_string(steps)),
                          keys_dir = th::scratch_dir("keys" + std::to_string(steps));
        th::copy_fixture("toolkit/help", wheel_dir);
        th::copy_fixture("toolkit/help", keys_dir);
        const th::RunResult by_wheel =
            tk::run_scene("help", wheel_dir, "move 1 1\nsnap at.png\nkey Esc\n",
                          {{"TOOLKIT_WHEEL", std::to_string(steps)}});
        const th::RunResult by_keys = tk::run_scene(
            "help", keys_dir, "move 1 1\n" + arrows(steps) + "snap at.png\nkey Esc\n");
        ASSERT_EQ(by_wheel.status, 0) << by_wheel.err;
        ASSERT_EQ(by_keys.status, 0) << by_keys.err;
        EXPECT_TRUE(tk::same_pixels(tk::snap(wheel_dir, "at.png"), tk::snap(keys_dir, "at.png")));
        EXPECT_TRUE(
            tk::same_pixels(tk::snap(wheel_dir, "before.png"), tk::snap(wheel_dir, "after.png")));
    }
    // The steps did scroll: three down shows the fourth line at the top.
    const std::string dir = th::scratch_dir("shown");
    th::copy_fixture("toolkit/help", dir);
    ASSERT_EQ(
        tk::run_scene("help", dir, "move 1 1\nsnap at.png\nkey Esc\n", {{"TOOLKIT_WHEEL", "-3"}})
            .status,
        0);
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "at.png"), HELP_TEXT_X, HELP_TEXT_Y, "LINE 04", BLACK));
}

// The file chooser has no wheel: steps turned while it is open are gone
// when its list box opens, which starts at the first file.
TEST(Wheel, AScreenWithoutTheWheelLetsItsStepsGo) {
    const std::string dir = th::scratch_dir();
    th::write_file(dir + "/COINS.ZDB", "A\r\n");
    th::write_file(dir + "/stamps.zdb", "A\r\n");
    const th::RunResult run =
        tk::run_scene("getdatafile", dir, "move 1 1\nkey Down\nmove 2 2\nkey Enter\nkey Enter\n",
                      {{"TOOLKIT_WHEEL", "-1"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "filename"), "[COINS]");
}

} // namespace

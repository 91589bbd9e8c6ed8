// The text entry field of hoardix: appending, erasing, the maximum, and both
// ways of ending.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "toolkit_support.h"

namespace {

struct Case {
    const char *name;
    const char *script; // the first key starts the field
    int maximum;
    const char *text;
};

class DataEditCase : public ::testing::TestWithParam<Case> {};

TEST_P(DataEditCase, ReturnsTheTextAsTyped) {
    const Case &c = GetParam();
    const std::string dir = th::scratch_dir(c.name);
    const th::RunResult run =
        tk::run_scene("dataedit", dir, c.script, {{"TOOLKIT_MAX", std::to_string(c.maximum)}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "text"), std::string("[") + c.text + "]");
    EXPECT_EQ(tk::field(run, "key"), "0");
    EXPECT_EQ(tk::field(run, "colour"), "0");
    // What was typed stays on the screen in light red, with the cursor.
    const th::Snapshot after = tk::snap(dir, "after.png");
    EXPECT_TRUE(tk::text_at(after, 100, 100, std::string(c.text) + "_", LIGHTRED));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DataEditCase,
    ::testing::Values(
        Case{"FirstThenEnter", "key a\nkey Enter\n", 7, "a"},
        Case{"Typing", "type Coin 12\nkey Enter\n", 20, "Coin 12"},
        Case{"BackspaceToEmpty", "key a\nkey Backspace\nkey Enter\n", 7, ""},
        // Backspace on an empty field changes nothing.
        Case{"BackspaceOnEmpty", "key a\nkeys Backspace Backspace\ntype bc\nkey Enter\n", 7, "bc"},
        Case{"StopsAtTheMaximum", "type abcdefghij\nkey Enter\n", 7, "abcdefg"},
        Case{"BackspaceAtTheMaximum", "type abcdefghi\nkey Backspace\nkey z\nkey Enter\n", 7,
             "abcdefz"},
        Case{"EscapeKeepsTheText", "type ab\nkey Esc\n", 7, "ab"},
        // Keys without a character, and DEL, are ignored.
        Case{"OtherKeysIgnored", "key a\nkeys Up F1 Left Del Tab\nkey b\nkey Enter\n", 7, "ab"},
        // The comment field asks for 60 characters.
        Case{"LongField",
             "type 123456789012345678901234567890123456789012345678901234567890XYZ\n"
             "key Enter\n",
             60, "123456789012345678901234567890123456789012345678901234567890"},
        // A maximum beyond the field's room is cut to it.
        Case{"HugeMaximum", "type abc\nkey Enter\n", 30000, "abc"}),
    [](const auto &param_info) { return std::string(param_info.param.name); });

TEST(DataEdit, KeysTypedAheadAreHandledInOrderAndTheRestThrownAway) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run = tk::run_scene(
        "dataedit", dir,
        // Each key read applies one step: the four moves pass while the
        // typed-ahead keys are read, and Z comes after the field ended.
        "key a\nkeys b c Backspace d Enter x y\nmove 1 1\nmove 2 2\nmove 3 3\nmove 4 4\nkey Z\n",
        {{"TOOLKIT_NEXT", "1"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "text"), "[abd]");
    // x and y were waiting when the field ended: the next key read is Z.
    EXPECT_EQ(tk::field(run, "next"), std::to_string(0x2C5A));
}

} // namespace

// The file-name entry: cancelling, upper-casing, names that exist and names
// that a DOS directory cannot hold.
#include <gtest/gtest.h>

#include <cstdio>

#include "toolkit_support.h"

namespace {

struct Case {
    const char *name;
    const char *script;
    const char *answer;
};

class UserFilenameCase : public ::testing::TestWithParam<Case> {};

TEST_P(UserFilenameCase, GivesTheNewNameOrTheCancelMark) {
    const Case &c = GetParam();
    const std::string dir = th::scratch_dir(c.name);
    th::write_file(dir + "/COINS.ZDB", "A\r\n");
    th::write_file(dir + "/stamps.zdb", "B\r\n");
    const th::RunResult run = tk::run_scene("userfilename", dir, c.script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "answer"), std::string("[") + c.answer + "]");
    // The program directory is current again and the screen as it was.
    EXPECT_EQ(tk::field(run, "cwd"), "C:\\");
    EXPECT_EQ(tk::field(run, "buffers"), "0");
    EXPECT_EQ(tk::field(run, "visible"), "1"); // the pointer is back as it was
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Names, UserFilenameCase,
    ::testing::Values(
        Case{"SpaceFirst", "key Space\n", "***"}, Case{"EscapeFirst", "key Esc\n", "***"},
        Case{"EnterFirst", "key Enter\n", "***"}, Case{"ArrowFirst", "key Down\n", "***"},
        Case{"TooShort", "key a\nkey Enter\n", "***"},
        Case{"ErasedToOne", "type ab\nkey Backspace\nkey Enter\n", "***"},
        Case{"UpperCased", "type abc\nkey Enter\n", "ABC"},
        Case{"SevenAtMost", "type abcdefghij\nkey Enter\n", "ABCDEFG"},
        // Escape inside the field accepts what was typed.
        Case{"EscapeInsideAccepts", "type new\nkey Esc\n", "NEW"},
        // An existing name, in any case, is refused and asked again.
        Case{"ExistsAskedAgain", "type coins\nkey Enter\ntype new1\nkey Enter\n", "NEW1"},
        Case{"ExistsAnyCase", "type StAmPs\nkey Enter\ntype x2\nkey Enter\n", "X2"},
        Case{"ExistsThenCancel", "type COINS\nkey Enter\nkey Esc\n", "***"},
        // A name with a dot clears the line and asks again.
        Case{"DotAskedAgain", "type ab.c\nkey Enter\ntype xyz\nkey Enter\n", "XYZ"},
        // Characters that a DOS name cannot hold are refused in the same way,
        // so that a typed name never names a path.
        Case{"RefusedCharacters",
             "type a/b\nkey Enter\ntype a\\b\nkey Enter\ntype a:b\nkey Enter\n"
             "type a*b\nkey Enter\ntype a?b\nkey Enter\ntype a\"b\nkey Enter\n"
             "type a<b\nkey Enter\ntype a>b\nkey Enter\ntype a|b\nkey Enter\n"
             "type a b\nkey Enter\ntype ../x\nkey Enter\ntype ok\nkey Enter\n",
             "OK"}),
    [](const auto &param_info) { return std::string(param_info.param.name); });

TEST(UserFilename, ShowsThePromptAndTypesInLightRed) {
    const std::string dir = th::scratch_dir();
    const th::RunResult run =
        tk::run_scene("userfilename", dir, "type ab\nsnap typing.png\nkey Enter\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const th::Snapshot s = tk::snap(dir, "typing.png");
    EXPECT_TRUE(tk::text_at(s, 320, 180, "Enter a File Name or", 0));
    EXPECT_TRUE(tk::text_at(s, 320, 190, "Press ESCAPE to EXIT", 0));
    EXPECT_TRUE(tk::text_at(s, 320, 220, "ab_", 12));
}

TEST(UserFilename, EveryExistingNameCountsBeyondTheTable) {
    // The names table holds 78 names; the 79th and later are refused too.
    const std::string dir = th::scratch_dir();
    for (int i = 0; i < 85; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "/F%02d.ZDB", i);
        th::write_file(dir + name, "A\r\n");
    }
    const th::RunResult run = tk::run_scene(
        "userfilename", dir, "type f84\nkey Enter\ntype f00\nkey Enter\ntype g00\nkey Enter\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "answer"), "[G00]");
}

TEST(UserFilename, LooksInTheDataDirectory) {
    // The data directory is the A: drive's; a name of the program directory
    // is free there.
    const std::string dir = th::scratch_dir();
    const std::string floppy = th::scratch_dir("floppy");
    th::write_file(dir + "/COINS.ZDB", "A\r\n");
    th::write_file(floppy + "/DISK.ZDB", "A\r\n");
    const th::RunResult run =
        tk::run_scene("userfilename", dir, "type disk\nkey Enter\ntype coins\nkey Enter\n",
                      {{"HOARDIX_DRIVE_A", floppy}, {"TOOLKIT_DATA_DRIVE", "0"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "answer"), "[COINS]");
    EXPECT_EQ(tk::field(run, "cwd"), "C:\\");
}

} // namespace

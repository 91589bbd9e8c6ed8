// The file chooser of hoardix: listing the data directory, choosing with the
// keys, the list button and OK, switching drives, and help.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/graphics.h"
#include "scroll/hoardix_file_chooser.h"
#include "shell/help.h"
#include "toolkit_support.h"

using namespace hoardix;

namespace {

// Writes each name exactly as given, so upper and lower case reach the chooser unchanged.
void data_files(const std::string &dir, std::initializer_list<const char *> names) {
    for (const char *n : names)
        th::write_file(dir + "/" + n, "A\r\n");
}

// The expected filename has no extension, and result is 1 when a file was taken, 0 when the
// chooser was left without one. The script is a std::string because many cases join click
// fragments and key lines.
struct Case {
    const char *name;
    int files; // 0, 1 (COINS.ZDB) or 2 (COINS.ZDB and stamps.zdb)
    std::string script;
    int result;
    const char *filename;
};

class GetDataFileCase : public ::testing::TestWithParam<Case> {};

TEST_P(GetDataFileCase, ChoosesAFileOrNot) {
    const Case &c = GetParam();
    const std::string dir = th::scratch_dir(c.name);
    // Present in every case, so the listing has to filter by extension: with files at 0 the list
    // must still come out empty.
    th::write_file(dir + "/notes.txt", "not a data file\r\n");
    // The two conditions add up: files = 2 passes both and creates COINS.ZDB as well as
    // stamps.zdb.
    if (c.files >= 1)
        data_files(dir, {"COINS.ZDB"});
    if (c.files >= 2)
        data_files(dir, {"stamps.zdb"});
    const th::RunResult run = tk::run_scene("getdatafile", dir, c.script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), std::to_string(c.result));
    // The brackets keep an empty name visible as "[]", so it can't be confused with a missing
    // field.
    EXPECT_EQ(tk::field(run, "filename"), std::string("[") + c.filename + "]");
    // listboxlen is the index of the last entry, not a count: -1 for no file, 0 for one, 1 for
    // two.
    EXPECT_EQ(tk::field(run, "listboxlen"), std::to_string(c.files - 1));
    // However the chooser is left, the current directory must be the program's again. Disk numbers
    // start at 0 for A:, so 2 is C:.
    EXPECT_EQ(tk::field(run, "cwd"), "C:\\");
    EXPECT_EQ(tk::field(run, "altdisk"), "2");
    EXPECT_EQ(tk::field(run, "buffers"), "0");
    EXPECT_EQ(tk::field(run, "visible"), "1"); // the pointer is back as it was
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")));
}

// Script fragments that click on a button. Each ends its own line, which is why the cases can
// append the next command directly.
const std::string kOk = th::click(CHOOSER_OK_BUTTON);
const std::string kList = th::click(CHOOSER_LIST_BUTTON);
const std::string kDriveA = th::click(CHOOSER_DRIVE_A);

// In TwoDownKey the first Down opens the list with COINS selected, the second moves to stamps, the
// first Enter closes the list and the second takes the file. TwoEscape replaces that last Enter
// with Escape: the result is 0, but the name stays. Case names become part of the test names, so
// they must be unique and made of letters, digits or underscores; they also name the scratch
// directories.
INSTANTIATE_TEST_SUITE_P(
    Choices, GetDataFileCase,
    ::testing::Values(
        // No data file: Enter and OK do nothing; only Escape or the close
        // box leave.
        Case{"NoneEnterThenEscape", 0, "key Enter\n" + kOk + "key Esc\n", 0, ""},
        Case{"NoneCloseBox", 0, "key Enter\nclick 235 115\n", 0, ""},
        // One file is preselected; Enter or OK take it.
        Case{"OneEnter", 1, "key Enter\n", 1, "COINS"}, Case{"OneOk", 1, kOk, 1, "COINS"},
        // The list button cannot browse one file: it stays selected.
        Case{"OneListButton", 1, kList + kOk, 1, "COINS"},
        // The Down key opens the list box like the list button.
        Case{"TwoDownKey", 2, "key Down\nkey Down\nkey Enter\nkey Enter\n", 1, "stamps"},
        Case{"TwoListButton", 2, kList + "key Down\nkey Enter\n" + kOk, 1, "stamps"},
        // Escape and the close box choose nothing but leave the name set.
        Case{"TwoEscape", 2, "key Down\nkey Down\nkey Enter\nkey Esc\n", 0, "stamps"},
        Case{"OtherKeysIgnored", 1, "key a\nkey Up\nkey Space\nkey Enter\n", 1, "COINS"}),
    [](const auto &param_info) { return std::string(param_info.param.name); });

TEST(GetDataFile, ListsTheFirst99Of120Files) {
    const std::string dir = th::scratch_dir();
    // Creates F000 to F119. The name carries its own leading slash, since it is appended straight
    // to the directory.
    for (int i = 0; i < 120; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "/F%03d.ZDB", i);
        th::write_file(dir + name, "A\r\n");
    }
    // The hold must last until the selection reaches the end of the list. The first Enter then
    // closes the list box, the snapshot catches the name in the chooser, and the second Enter
    // takes it.
    const th::RunResult run = tk::run_scene(
        "getdatafile", dir, "key Down\nhold 480 290 120\nkey Enter\nsnap chosen.png\nkey Enter\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // 99 entries have the last index 98, and since numbering starts at F000 the last one listed is
    // F098. F099 to F119 are left out.
    EXPECT_EQ(tk::field(run, "listboxlen"), "98");
    EXPECT_EQ(tk::field(run, "result"), "1");
    EXPECT_EQ(tk::field(run, "filename"), "[F098]");
    EXPECT_TRUE(
        tk::text_at(tk::snap(dir, "chosen.png"), CHOOSER_NAME_X, CHOOSER_NAME_Y, "F098", LIGHTRED));
}

TEST(GetDataFile, NamesADosDirectoryCannotHoldAreNotListed) {
    const std::string dir = th::scratch_dir();
    // The first name has 17 characters before the dot where DOS allows 8, and the last has two
    // dots. Only GOOD.ZDB remains, so it is preselected and a single Enter takes it.
    data_files(dir, {"averyverylongname.zdb", "GOOD.ZDB", "x.zdb.bak"});
    const th::RunResult run = tk::run_scene("getdatafile", dir, "key Enter\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "listboxlen"), "0");
    EXPECT_EQ(tk::field(run, "filename"), "[GOOD]");
}

TEST(GetDataFile, ALongPathIsCutAtTheWindowFrame) {
    const std::string dir = th::scratch_dir();
    // With "C:\" in front this makes 3 + 4 * 10 + 3 = 46 characters, of which the window shows the
    // first 29, ending in "CCCC".
    const std::string deep = "AAAAAAAAAA/BBBBBBBBBB/CCCCCCCCCC/DDDDDDDDDD";
    std::filesystem::create_directories(dir + "/" + deep);
    data_files(dir + "/" + deep, {"DEEP.ZDB"});
    const th::RunResult run =
        tk::run_scene("getdatafile", dir, "snap deep.png\nkey Enter\n", {{"TOOLKIT_CHDIR", deep}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "filename"), "[DEEP]");
    // Only the drawing is cut; the data directory itself keeps the full path.
    EXPECT_EQ(tk::field(run, "altdir"), "C:\\AAAAAAAAAA\\BBBBBBBBBB\\CCCCCCCCCC\\DDDDDDDDDD");
    EXPECT_TRUE(tk::text_at(tk::snap(dir, "deep.png"), CHOOSER_PATH_X, CHOOSER_PATH_Y,
                            "C:\\AAAAAAAAAA\\BBBBBBBBBB\\CCCC", LIGHTRED));
    // The screen must also come back whole, with no piece of the long path left beside the closed
    // window.
    EXPECT_TRUE(tk::same_pixels(tk::snap(dir, "before.png"), tk::snap(dir, "after.png")));
}

TEST(GetDataFile, DriveIconsChangeTheDataDirectory) {
    const std::string dir = th::scratch_dir();
    const std::string floppy = th::scratch_dir("floppy");
    // The two directories hold different names, so the chosen file tells which one was listed.
    // After the switch the first file on A:, AFILE, is preselected and Enter takes it.
    data_files(dir, {"COINS.ZDB"});
    data_files(floppy, {"AFILE.ZDB", "BFILE.ZDB"});
    const th::RunResult run =
        tk::run_scene("getdatafile", dir, kDriveA + "snap floppy.png\nkey Enter\n",
                      {{"HOARDIX_DRIVE_A", floppy}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), "1");
    EXPECT_EQ(tk::field(run, "filename"), "[AFILE]");
    EXPECT_EQ(tk::field(run, "altdisk"), "0");
    EXPECT_EQ(tk::field(run, "altdir"), "A:\\");
    // Only the data directory moves to A:. The current directory is back at the program's once the
    // chooser has returned.
    EXPECT_EQ(tk::field(run, "cwd"), "C:\\");
    EXPECT_EQ(tk::field(run, "maxdisk"), "2");
    const th::Snapshot s = tk::snap(dir, "floppy.png");
    // After a drive change the path is black.
    EXPECT_TRUE(tk::text_at(s, CHOOSER_PATH_X, CHOOSER_PATH_Y, "A:\\", BLACK));
    EXPECT_TRUE(tk::text_at(s, CHOOSER_NAME_X, CHOOSER_NAME_Y, "AFILE", LIGHTRED));
}

TEST(GetDataFile, CancellingAfterADriveChangeKeepsTheNewDataDirectory) {
    const std::string dir = th::scratch_dir();
    const std::string floppy = th::scratch_dir("floppy");
    data_files(dir, {"COINS.ZDB"});
    data_files(floppy, {"AFILE.ZDB"});
    // Escape gives result 0 but does not undo the drive change: disk 1 and "B:\" stay in force
    // after the chooser closes.
    const th::RunResult run =
        tk::run_scene("getdatafile", dir, th::click(CHOOSER_DRIVE_B) + "key Esc\n",
                      {{"HOARDIX_DRIVE_B", floppy}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), "0");
    EXPECT_EQ(tk::field(run, "altdisk"), "1");
    EXPECT_EQ(tk::field(run, "altdir"), "B:\\");
    EXPECT_EQ(tk::field(run, "cwd"), "C:\\");
}

TEST(GetDataFile, ADriveWithoutADiskListsNothing) {
    const std::string dir = th::scratch_dir();
    data_files(dir, {"COINS.ZDB"});
    // HOARDIX_DRIVE_A is not set here, so A: has no disk. Enter and OK must both do nothing on the
    // empty list, and only the final Escape ends the scene.
    const th::RunResult run =
        tk::run_scene("getdatafile", dir, kDriveA + "key Enter\n" + kOk + "key Esc\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "result"), "0");
    EXPECT_EQ(tk::field(run, "listboxlen"), "-1");
    // COINS was preselected before the switch, so the empty name shows that a drive change clears
    // the old choice.
    EXPECT_EQ(tk::field(run, "filename"), "[]");
}

TEST(GetDataFile, TheProgramDriveIconGoesBackToTheProgramDirectory) {
    const std::string dir = th::scratch_dir();
    const std::string floppy = th::scratch_dir("floppy");
    data_files(dir, {"COINS.ZDB"});
    data_files(floppy, {"AFILE.ZDB"});
    // Goes to A: first and then clicks the program drive's icon. COINS, and not AFILE, must be
    // selected when Enter arrives, so the list is read again on the way back.
    const th::RunResult run = tk::run_scene(
        "getdatafile", dir, kDriveA + "click 365 210\nkey Enter\n", {{"HOARDIX_DRIVE_A", floppy}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tk::field(run, "filename"), "[COINS]");
    EXPECT_EQ(tk::field(run, "altdisk"), "2");
    EXPECT_EQ(tk::field(run, "altdir"), "C:\\");
}

TEST(GetDataFile, HelpComesFromTheProgramDirectory) {
    // With the data directory on A:, both the "?" key and the main screen's
    // help button show the program directory's FILEOPEN.HLP.
    const std::string dir = th::scratch_dir();
    const std::string floppy = th::scratch_dir("floppy");
    // Both directories get a help file of the same name but with different text, so the words on
    // the screen tell which one was opened.
    th::write_file(dir + "/FILEOPEN.HLP", th::dos("PROGRAM HELP\n"));
    th::write_file(floppy + "/FILEOPEN.HLP", th::dos("FLOPPY HELP\n"));
    // The first two Escapes each close a help window; the third leaves the chooser, which has no
    // data file to take in either directory.
    const th::RunResult run =
        tk::run_scene("getdatafile", dir,
                      kDriveA + "key ?\nsnap key.png\nkey Esc\n" + th::click(HELP_BUTTON) +
                          "snap button.png\nkey Esc\nkey Esc\n",
                      {{"HOARDIX_DRIVE_A", floppy}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(
        tk::text_at(tk::snap(dir, "key.png"), HELP_TEXT_X, HELP_TEXT_Y, "PROGRAM HELP", BLACK));
    // "HELP ?" is 6 * 8 = 48 pixels wide, so centred text starts 24 left of the button's middle;
    // the 2 added below is the pressed shift.
    const th::Snapshot b = tk::snap(dir, "button.png");
    EXPECT_TRUE(tk::text_at(b, HELP_TEXT_X, HELP_TEXT_Y, "PROGRAM HELP", BLACK));
    // The help button stays pressed while the help is open: its label 2
    // pixels right and down.
    EXPECT_TRUE(
        tk::text_at(b, th::mid_x(HELP_BUTTON) + 2 - 24, HELP_BUTTON.top + 9, "HELP ?", BLACK));
    // Reading help from the program directory must not move the data directory away from A:.
    EXPECT_EQ(tk::field(run, "altdisk"), "0");
}

} // namespace

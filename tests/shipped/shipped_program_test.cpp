// The shipped program directory in use: every help topic shows its text,
// the sample collection opens on its first record, and installing puts the
// programs, the shipped files, the desktop entries, the manual pages and the
// AppStream metadata in place, with a launcher that never overwrites the
// user's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

const std::string kShipped = std::string(PROJECT_SOURCE_DIR_PATH) + "/share/progdir";

std::string fresh_progdir() {
    std::string dir = th::scratch_dir("progdir");
    for (const auto &e : fs::directory_iterator(kShipped))
        fs::copy_file(e.path(), fs::path(dir) / e.path().filename());
    return dir;
}

// Past the logo, File, Open, and take the first file listed (COINS). The
// pointer moves give the key steps polls of their own, so that no key is
// thrown away by a keyboard flush.
const char *kOpenCoins = "key Enter\nkey f\nkey Enter\nkey Enter\n";

// Black text pixels on the white body of the help window's text rows.
int help_text_pixels(const th::Snapshot &s) {
    int n = 0;
    for (int y = 128; y < 192; ++y)
        for (int x = 55; x < 512; ++x)
            if (s.at(x, y) == 0)
                ++n;
    return n;
}

struct Topic {
    const char *name;
    const char *steps; // from the main screen with COINS open
};

} // namespace

TEST(ShippedProgram, EveryHelpTopicShowsText) {
    const Topic topics[] = {
        {"MAIN", "key ?\n"},
        {"FILEMAIN", "key f\nkey ?\n"},
        {"FILEOPEN", "key f\nkey o\nkey ?\n"},
        {"VIEWEDIT", "key v\nkey ?\n"},
        {"EDITOR", "key v\nkey e\nclick 575 90\n"},
        {"SEARCH", "key s\nkey ?\n"},
        {"PRINT", "key p\nkey ?\n"},
        {"MASK", "key p\nkey s\nkey ?\n"},
        {"UTILS", "key u\nkey ?\n"},
    };
    for (const Topic &t : topics) {
        SCOPED_TRACE(t.name);
        std::string dir = fresh_progdir();
        std::string snap = dir + "/../" + t.name + ".png";
        std::string script = std::string(kOpenCoins) + t.steps + "snap " + snap + "\n";
        th::RunResult r = th::run_headless(th::hoardix_bin(), dir, script);
        EXPECT_EQ(r.status, 3) << r.err;
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(snap, s));
        // The help window's title bar names the file.
        EXPECT_EQ(s.at(100, 110), 8) << "no help window";
        EXPECT_GT(help_text_pixels(s), 200) << "the help window shows no text";
    }
}

TEST(ShippedProgram, SampleCollectionOpensOnItsFirstRecord) {
    std::string dir = fresh_progdir();
    const std::string before = th::read_file(dir + "/COINS.ZDB");
    std::string snap = dir + "/../open.png";
    th::RunResult r =
        th::run_headless(th::hoardix_bin(), dir, std::string(kOpenCoins) + "snap " + snap + "\n");
    EXPECT_EQ(r.status, 3) << r.err;
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    // The card shows the first record's denomination in its first row.
    int dark = 0;
    for (int y = 137; y < 150; ++y)
        for (int x = 178; x < 340; ++x)
            if (s.at(x, y) == 1)
                ++dark;
    EXPECT_GT(dark, 30);
    // Opening changes nothing on disk.
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), before);
}

TEST(ShippedProgram, InstallPutsEverythingInPlaceAndTheLauncherKeepsUserFiles) {
    if (std::system("command -v cmake >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no cmake";
    std::string root = th::scratch_dir("install");
    std::string prefix = root + "/prefix";
    std::string cmd = "cmake --install '" + std::string(HOARDIX_BUILD_DIR) + "' --prefix '" +
                      prefix + "' >'" + root + "/install.log' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << th::read_file(root + "/install.log");
    for (const char *f :
         {"bin/hoardix", "bin/arrange", "bin/hoardix-launch", "bin/hoardix-csv",
          "share/man/man1/hoardix.1.gz", "share/man/man1/arrange.1.gz",
          "share/man/man1/hoardix-csv.1.gz", "share/man/man1/hoardix-launch.1.gz",
          "share/metainfo/org.hoardix.hoardix.metainfo.xml", "share/doc/hoardix/copyright",
          "share/applications/hoardix.desktop", "share/applications/arrange.desktop",
          "share/icons/hicolor/scalable/apps/hoardix.svg",
          "share/icons/hicolor/scalable/apps/hoardix-arrange.svg",
          "share/hoardix/progdir/SUPPORT.000", "share/hoardix/progdir/COINS.ZDB",
          "share/hoardix/progdir/MAIN.HLP"})
        EXPECT_TRUE(fs::exists(prefix + "/" + f)) << f;

    // The launcher fills the user's program directory without overwriting
    // what is there, then starts the program in it (headless here, ending at
    // once because its script is empty).
    std::string home = root + "/home";
    fs::create_directories(home + "/hoardix");
    th::write_file(home + "/hoardix/COINS.ZDB", "mine\r\n");
    th::write_file(root + "/empty.txt", "");
    std::string run = "cd '" + root + "' && HOARDIX_HOME='" + home + "/hoardix' " +
                      "HOARDIX_VIDEO=headless HOARDIX_INPUT='" + root + "/empty.txt' '" + prefix +
                      "/bin/hoardix-launch' hoardix >'" + root + "/run.log' 2>&1";
    int status = std::system(run.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << th::read_file(root + "/run.log");
    EXPECT_EQ(th::read_file(home + "/hoardix/COINS.ZDB"), "mine\r\n");
    EXPECT_TRUE(fs::exists(home + "/hoardix/FIELDS.00A"));
    EXPECT_TRUE(fs::exists(home + "/hoardix/UTILS.HLP"));
}

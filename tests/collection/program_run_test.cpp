// The data file and the type files through the running program: names on
// disk in other spellings are found, and Save replaces the file it read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/harness.h"

namespace fs = std::filesystem;
using th::dos;

using th::listing;

TEST(ProgramRun, OpenAndSaveKeepTheFilesSpelling) {
    const std::string dir = th::scratch_dir("prog");
    th::copy_fixture("collection/types", dir);
    th::copy_fixture("collection/penny", dir);
    fs::rename(dir + "/PENNY.ZDB", dir + "/penny.zdb");
    fs::rename(dir + "/FIELDS.00A", dir + "/Fields.00a");
    const std::string original = th::read_file(dir + "/penny.zdb");
    const auto before = listing(dir);
    struct stat old_file {};
    stat((dir + "/penny.zdb").c_str(), &old_file);
    // Logo; File, Open, Enter on the only file; File, Save, close; Quit.
    const auto r = th::run_headless(
        th::hoardix_bin(), dir,
        ("key Enter\nkey F\nkey O\nkey Enter\nkey F\nkey S\nkey Esc\nkey F\nkey Q\n"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(listing(dir), before);
    EXPECT_EQ(th::read_file(dir + "/penny.zdb"), original);
    // Save wrote a new file in the old one's place.
    struct stat new_file {};
    stat((dir + "/penny.zdb").c_str(), &new_file);
    EXPECT_NE(new_file.st_ino, old_file.st_ino);
}

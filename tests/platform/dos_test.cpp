// The drive model: drives A: to C:, a current directory per drive, DOS
// patterns and names compared without regard to case.
#include "platform/dos.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives the current drive's directory in DOS form, such as C:\Data. The status of dos_getcwd is
// dropped, so this suits paths well under 200 bytes; the long path test calls the functions
// directly.
std::string cwd() {
    char buf[200];
    dos_getcwd(buf, sizeof buf);
    return buf;
}

// Each test starts on C: with a small tree of its own and a disk in A:, while B: is a drive
// without one. The names in SetUp are the expected values of the tests below, so a file added
// there changes the lists the pattern test compares.
class Drives : public ::testing::Test {
  protected:
    void SetUp() override {
        root = th::scratch_dir();
        prog = root + "/prog";
        floppy = root + "/floppy";
        fs::create_directories(prog + "/Data/Old");
        fs::create_directories(floppy + "/DISK1");
        fs::create_directories(root + "/outside");
        for (const char *f : {"a.zdb", "B.ZDB", "c.zdbx", "d.bak", "README", ".hidden.zdb"})
            th::write_file(prog + "/" + f, "x");
        // A directory whose name fits *.zdb: no search result may list it.
        fs::create_directories(prog + "/dir.zdb");
        // A link that sits inside the drive and leads to a sibling of its root, for the test that
        // dos_chdir refuses to follow it.
        fs::create_directory_symlink(root + "/outside", prog + "/escape");
        th::write_file(floppy + "/coins.zdb", "x");
        dos_init(prog, floppy, "");
    }
    // Setting the drives up again returns to the root of C:, so no directory or drive chosen by a
    // test carries over.
    void TearDown() override { dos_init(prog, "", ""); }
    std::string root, prog, floppy;
};

TEST_F(Drives, ProgramDriveIsCurrentAtItsRoot) {
    // Drives are numbered from 0: A: is 0, B: is 1 and C: is 2. dos_lastdrive gives the highest
    // number, not a count.
    EXPECT_EQ(dos_getdisk(), 2);
    EXPECT_EQ(cwd(), "C:\\");
    EXPECT_EQ(dos_lastdrive(), 2);
    EXPECT_EQ(fs::current_path(), fs::path(prog));
    EXPECT_EQ(dos_program_dir(), prog);
}

TEST_F(Drives, MissingDriveLeavesTheCurrentOne) {
    for (int d : {3, 7, 25, -1, 100}) {
        dos_setdisk(d);
        EXPECT_EQ(dos_getdisk(), 2) << d;
    }
}

TEST_F(Drives, DriveWithoutADiskIsSelectedButHoldsNothing) {
    EXPECT_FALSE(dos_drive_ready(1));
    EXPECT_TRUE(dos_drive_ready(0));
    dos_setdisk(1);
    EXPECT_EQ(dos_getdisk(), 1);
    char buf[66];
    EXPECT_EQ(dos_getcwd(buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "B:\\");
    EXPECT_TRUE(dos_find_files("*.*").empty());
    EXPECT_EQ(dos_chdir("\\"), -1);
    // A plain name can be neither created nor read there.
    EXPECT_EQ(std::fopen("new.zdb", "w"), nullptr);
    // This name exists in the root of C:, so a null here shows that selecting B: also took the
    // process's own working directory away from there.
    EXPECT_EQ(std::fopen("a.zdb", "r"), nullptr);
    dos_setdisk(2);
    EXPECT_EQ(cwd(), "C:\\");
    EXPECT_NE(std::fopen("a.zdb", "r"), nullptr);
}

TEST_F(Drives, EachDriveKeepsItsDirectory) {
    // Names match in any case, but the directory is reported as spelt on disk: data\OLD becomes
    // Data\Old.
    EXPECT_EQ(dos_chdir("data\\OLD"), 0);
    EXPECT_EQ(cwd(), "C:\\Data\\Old");
    EXPECT_EQ(fs::current_path(), fs::path(prog + "/Data/Old"));
    // A path with a drive changes that drive's directory, not the drive.
    EXPECT_EQ(dos_chdir("A:\\disk1"), 0);
    EXPECT_EQ(dos_getdisk(), 2);
    EXPECT_EQ(cwd(), "C:\\Data\\Old");
    dos_setdisk(0);
    EXPECT_EQ(cwd(), "A:\\DISK1");
    dos_setdisk(2);
    EXPECT_EQ(cwd(), "C:\\Data\\Old");
    EXPECT_EQ(dos_chdir(".."), 0);
    EXPECT_EQ(cwd(), "C:\\Data");
    EXPECT_EQ(dos_chdir("\\"), 0);
    EXPECT_EQ(cwd(), "C:\\");
    EXPECT_EQ(dos_chdir("C:/data/old/"), 0);
    EXPECT_EQ(cwd(), "C:\\Data\\Old");
}

TEST_F(Drives, ChdirNeverLeavesTheDriveRoot) {
    struct Case {
        const char *path;
        int result;
        const char *after;
    };
    const Case cases[] = {
        {"..", 0, "C:\\"},       {"..\\..\\..", 0, "C:\\"}, {"\\..\\Data", 0, "C:\\Data"},
        {"escape", -1, "C:\\"},                         // a link to a directory outside the drive
        {"nowhere", -1, "C:\\"}, {"a.zdb", -1, "C:\\"}, // a file is no directory
        {"", -1, "C:\\"},        {"D:\\", -1, "C:\\"},      {"B:\\", -1, "C:\\"}, // no disk
    };
    for (const Case &c : cases) {
        // A case that succeeds may move the directory, so each one starts again from the root.
        dos_chdir("C:\\");
        EXPECT_EQ(dos_chdir(c.path), c.result) << c.path;
        EXPECT_EQ(cwd(), c.after) << c.path;
        // With position 0, rfind can match only at the start, so this asks whether the real
        // directory begins with the drive's root.
        EXPECT_EQ(fs::current_path().string().rfind(prog, 0), 0u) << c.path;
    }
}

TEST_F(Drives, FindFilesMatchesDosPatternsWithoutRegardToCase) {
    using Names = std::vector<std::string>;
    struct Case {
        const char *pattern;
        Names names;
    };
    // The lists are in byte order, capitals first. A lone * takes only names without an extension,
    // while *.* takes README too. Extensions compare whole, so c.zdbx does not pass for *.zdb, and
    // .hidden.zdb is listed nowhere.
    const Case cases[] = {
        {"*.ZDB", {"B.ZDB", "a.zdb"}},
        {"*.zdb", {"B.ZDB", "a.zdb"}},
        {"?.zdb", {"B.ZDB", "a.zdb"}},
        {"A.*", {"a.zdb"}},
        {"*.*", {"B.ZDB", "README", "a.zdb", "c.zdbx", "d.bak"}},
        {"*", {"README"}},
        {"*.zd?", {"B.ZDB", "a.zdb"}},
        {"*.mod", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dos_find_files(c.pattern), c.names) << c.pattern;
    dos_setdisk(0);
    EXPECT_EQ(dos_find_files("*.ZDB"), Names{"coins.zdb"});
}

TEST_F(Drives, ResolveFindsTheSpellingOnDisk) {
    EXPECT_EQ(dos_resolve("A.ZDB"), "a.zdb");
    EXPECT_EQ(dos_resolve("b.zdb"), "B.ZDB");
    EXPECT_EQ(dos_resolve("readme"), "README");
    // A name with no match comes back as typed, and so does one with a path, even though
    // ../outside exists.
    EXPECT_EQ(dos_resolve("NEW.ZDB"), "NEW.ZDB");
    EXPECT_EQ(dos_resolve("../outside"), "../outside");
}

TEST_F(Drives, PlainNames) {
    for (const char *ok : {"A.ZDB", "coins.zdb", "x"})
        EXPECT_TRUE(dos_plain_name(ok)) << ok;
    for (const char *bad : {"", ".", "..", "../a.zdb", "a/b", "C:A.ZDB", "\\A.ZDB", "a\tb"})
        EXPECT_FALSE(dos_plain_name(bad)) << bad;
}

TEST_F(Drives, LongPathsWork) {
    std::string deep = prog + "/Data";
    std::string text = "C:\\Data";
    // Each part has 33 characters and a separator, so the path grows to 7 + 4 * 34 = 143
    // characters, more than the 66-byte buffer below can hold.
    for (int i = 0; i < 4; ++i) {
        std::string part = "a_directory_name_of_thirty_chars" + std::to_string(i);
        deep += "/" + part;
        text += "\\" + part;
    }
    fs::create_directories(deep);
    ASSERT_EQ(dos_chdir(text.c_str()), 0);
    EXPECT_EQ(dos_getcwd_string(), text);
    char buf[66];
    // The result 1 tells that the path was cut: 65 characters and the terminator fill the buffer.
    // The real working directory is still the full one.
    EXPECT_EQ(dos_getcwd(buf, sizeof buf), 1);
    EXPECT_EQ(std::string(buf), text.substr(0, 65));
    EXPECT_EQ(fs::current_path(), fs::path(deep));
    th::write_file(deep + "/far.zdb", "x");
    EXPECT_EQ(dos_find_files("*.ZDB"), std::vector<std::string>{"far.zdb"});
}

} // namespace

// A FIFO, a directory or a device where a program looks for one of its files
// is no file to read: the program goes on as when the file is missing, and
// never waits for ever in the open.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "collection/dos_text.h"
#include "collection_env.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { fifo, directory };

struct Case {
    const char *what;
    bool arrange;         // which program runs
    const char *file;     // made a FIFO or a directory in place of the fixture's file
    const char *rename;   // the fixture's file of that name moved to another spelling first
    std::string script;   // after the logo
    std::set<int> status; // how the run may end
};

const std::string kQuit = "key F\nkey Q\n";
const std::string kOpen = "key F\nkey O\nkey Enter\n";

const Case kCases[] = {
    {"hoardix: the print mask", false, "mask.dbs", nullptr, kQuit, {0}},
    {"hoardix: the printout header", false, "COLLNAME.DBS", nullptr, kQuit, {0}},
    {"hoardix: the help of the main screen",
     false,
     "MAIN.HLP",
     nullptr,
     "key ?\nkey Esc\nkey Enter\n" + kQuit,
     {0}},
    {"hoardix: the type list (New)",
     false,
     "SUPPORT.000",
     nullptr,
     "key F\nkey N\ntype NEWC\nkey Enter\nkey Esc\n" + kQuit,
     {0}},
    {"hoardix: the field names (Open)",
     false,
     "FIELDS.00A",
     nullptr,
     kOpen + "key Esc\n" + kQuit,
     {0}},
    {"hoardix: the pick list (Open)",
     false,
     "support.00A",
     nullptr,
     kOpen + "key Esc\n" + kQuit,
     {0}},
    {"hoardix: a data file beside one of another spelling",
     false,
     "COINS.ZDB",
     "coins.zdb",
     kOpen + "key Esc\n" + kQuit,
     {0}},
    {"arrange: the type list", true, "SUPPORT.000", nullptr, "key t\n", {1}},
    {"arrange: the field names (Sort)", true, "FIELDS.00A", nullptr, "key s\nkey Enter\n", {1}},
    {"arrange: the pick list (Existing)",
     true,
     "support.00A",
     nullptr,
     "key t\nkey e\nkey Enter\nclick 237 410\nclick 230 310\nkey x\nkey x\n",
     {0, 1}},
    {"arrange: a data file beside one of another spelling",
     true,
     "COINS.ZDB",
     "coins.zdb",
     "key s\nkey Enter\nkey Enter\nkey x\n",
     {0}},
};

void make_in_place(const std::string &path, Kind kind) {
    std::remove(path.c_str());
    if (kind == Kind::fifo)
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
    else
        ASSERT_TRUE(fs::create_directory(path)) << path;
}

} // namespace

TEST(NotARegularFile, EveryReaderTakesItAsMissing) {
    for (const Kind kind : {Kind::fifo, Kind::directory}) {
        for (const Case &c : kCases) {
            SCOPED_TRACE(std::string(c.what) + (kind == Kind::fifo ? " (FIFO)" : " (directory)"));
            const std::string dir = th::scratch_dir(kind == Kind::fifo ? "fifo" : "dir");
            th::copy_fixture(c.arrange ? "arrange/basic" : "shell/progdir", dir);
            const std::string path = dir + "/" + c.file;
            if (c.rename != nullptr)
                fs::rename(path, dir + "/" + c.rename);
            const std::string kept =
                c.rename != nullptr ? th::read_file(dir + "/" + c.rename) : std::string();
            make_in_place(path, kind);
            const auto r = th::run_headless(c.arrange ? th::arrange_bin() : th::hoardix_bin(), dir,
                                            "key Enter\n" + c.script, {}, 20);
            EXPECT_NE(r.status, 137) << "the program hung";
            EXPECT_TRUE(c.status.count(r.status)) << "status " << r.status << "\n" << r.err;
            // The FIFO or directory is still what it was; the file beside it
            // was read (and, by the sort, written back in another order).
            struct stat st {};
            ASSERT_EQ(lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(kind == Kind::fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
            if (c.rename != nullptr) {
                const std::string now = th::read_file(dir + "/" + c.rename);
                if (c.arrange)
                    EXPECT_EQ(now.size(), kept.size());
                else
                    EXPECT_EQ(now, kept);
            }
        }
    }
}

// The reader under every file of both programs, on each kind of entry.
TEST(NotARegularFile, TheReaderOpensOnlyRegularFiles) {
    const std::string dir = ct::fresh_program_dir();
    th::write_file(dir + "/fields.00a", "regular\r\n");
    ASSERT_EQ(mkfifo((dir + "/FIELDS.00A").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((dir + "/ALONE.HLP").c_str(), 0644), 0);
    fs::create_directory(dir + "/mask.dbs");
    fs::create_symlink("/dev/zero", dir + "/COLLNAME.DBS");
    th::write_file(dir + "/REAL.TXT", "x\r\ny\r\n");
    fs::create_symlink(dir + "/REAL.TXT", dir + "/LINK.TXT");
    const struct {
        const char *name;
        bool read;
        const char *text;
    } cases[] = {
        {"FIELDS.00A", true, "regular\n"}, // the FIFO hides no file of another spelling
        {"Fields.00a", true, "regular\n"}, {"ALONE.HLP", false, ""},
        {"mask.dbs", false, ""},           {"COLLNAME.DBS", false, ""}, // a device
        {"LINK.TXT", true, "x\ny\n"}, // a link to a regular file is that file
        {"NONE.TXT", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DosText in;
        EXPECT_EQ(dos_text_open(c.name, in), c.read);
        if (c.read) {
            EXPECT_EQ(in.text, c.text);
        }
    }
}

// Limits are told, never silent: the temporaries that killed saves leave
// are removed when that file is next written, and a collection file longer
// than the read limit is said to be read in part.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "collection/safe_write.h"
#include "collection_env.h"
#include "support/harness.h"
#include "utils/utils_fixture.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> hidden_entries(const std::string &dir) {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("."))
            names.insert(e.path().filename().string());
    return names;
}

} // namespace

TEST(LimitsTold, AWriteRemovesOnlyItsFilesStaleTemporaries) {
    enum class Entry { stale, held, directory, link };
    const struct {
        const char *name;
        Entry entry;
        bool removed;
    } cases[] = {
        {".COINS.ZDB.a1B2c3", Entry::stale, true},      {".COINS.ZDB.ZZZZZZ", Entry::stale, true},
        {".COINS.ZDB.q9w8e7", Entry::held, false},      // a writer at work
        {".COINS.ZDB.abc", Entry::stale, false},        // not six characters
        {".COINS.ZDB.abcdefg", Entry::stale, false},    // seven
        {".COINS.ZDB.ab-def", Entry::stale, false},     // not a letter or digit
        {".coins.zdb.a1B2c3", Entry::stale, false},     // another file's, by its spelling
        {".OTHER.ZDB.a1B2c3", Entry::stale, false},     // another file's
        {"COINS.ZDB.a1B2c3", Entry::stale, false},      // not hidden
        {".COINS.ZDB.dir123", Entry::directory, false}, // not a file
        {".COINS.ZDB.lnk123", Entry::link, false},      // a link is never followed
    };
    const std::string dir = ct::fresh_program_dir();
    th::write_file(dir + "/COINS.ZDB", "A\r\n");
    th::write_file(dir + "/target", "kept\r\n");
    int held = -1;
    for (const auto &c : cases) {
        const std::string path = dir + "/" + c.name;
        switch (c.entry) {
        case Entry::stale:
            th::write_file(path, "half a coll");
            break;
        case Entry::held:
            th::write_file(path, "being written");
            held = ::open(path.c_str(), O_RDONLY);
            ASSERT_EQ(::flock(held, LOCK_EX), 0);
            break;
        case Entry::directory:
            fs::create_directory(path);
            break;
        case Entry::link:
            fs::create_symlink(dir + "/target", path);
            break;
        }
    }
    ASSERT_EQ(safe_write_file("COINS.ZDB", "A\r\n"), 1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!fs::exists(fs::symlink_status(dir + "/" + c.name)), c.removed);
    }
    EXPECT_EQ(th::read_file(dir + "/target"), "kept\r\n");
    ::close(held);
}

// Saves killed before their rename, then one more that ends: no temporary is
// left, whichever program wrote them.
TEST(LimitsTold, TheNextSaveRemovesWhatKilledSavesLeft) {
    const struct {
        const char *what;
        bool arrange;
        const char *fixture;
        std::string script;
        const char *file;
    } cases[] = {
        {"hoardix, Save", false, "shell/progdir",
         "key Enter\nkey F\nkey O\nkey Enter\nkey F\nkey S\n", "COINS.ZDB"},
        {"arrange, Sort", true, "arrange/basic",
         "key Enter\nkey s\nkey Enter\nkey Down\nkey Enter\n", "COINS.ZDB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = th::scratch_dir(c.arrange ? "arrange" : "hoardix");
        th::copy_fixture(c.fixture, dir);
        const std::string program = c.arrange ? th::arrange_bin() : th::hoardix_bin();
        for (int kill = 0; kill < 3; ++kill) {
            const auto r = th::run_headless(
                program, dir, c.script, {{"HOARDIX_WRITE_FAULT", std::string("kill:") + c.file}});
            ASSERT_EQ(r.status, 128 + 9) << r.err;
        }
        // Each killed write removed the one before it: one is left.
        EXPECT_EQ(hidden_entries(dir).size(), 1u);
        const auto r = th::run_headless(program, dir, c.script);
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(hidden_entries(dir), std::set<std::string>{});
    }
}

// A collection file over the 64 MiB read limit: Open says so, the file is
// treated as read in part (never written over, the backup a whole copy),
// and arrange does not sort it.
TEST(LimitsTold, AFileOverTheReadLimitIsSaidToBeReadInPart) {
    ut::Rec big;
    big.desc = "Huge";
    big.comment = std::string(65u << 20, 'x'); // the limit falls inside it
    ut::Rec last;
    last.desc = "Beyond";
    const std::string bytes = ut::zdb({ut::Rec{}, big, last});
    const std::string kCut = "Only the first 64 MiB of the file were read";
    const struct {
        const char *what;
        bool arrange;
        std::string script; // "@" is the snapshot of the message
        const char *message;
        bool backup;
    } cases[] = {
        {"Open", false, ut::kOpen + "snap @\nkey Enter\n", kCut.c_str(), false},
        {"Save", false, ut::kOpen + "key Enter\nkey F\nkey S\nsnap @\nkey Enter\n",
         "COINS.ZDB was read only in part: use Save As", false},
        {"the backup", false,
         ut::kOpen +
             "key Enter\nkey U\nkey a\nkey Esc\nkey F\nkey O\nkey Enter\nsnap @\nkey Enter\n",
         kCut.c_str(), true},
        {"arrange's sort", true, "key Enter\nkey s\nkey Enter\nsnap @\nkey Enter\nkey x\n",
         "COINS.ZDB is over 64 MiB: not sorted", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = ut::make_progdir({}, c.what);
        th::write_file(dir + "/COINS.ZDB", bytes);
        const std::string snap = ut::snap_file(dir, "said.png");
        std::string script = c.script;
        script.replace(script.find('@'), 1, snap);
        const auto r =
            th::run_headless(c.arrange ? th::arrange_bin() : th::hoardix_bin(), dir, script);
        EXPECT_EQ(r.status, c.arrange ? 0 : 3) << r.err;
        EXPECT_TRUE(th::read_file(dir + "/COINS.ZDB") == bytes) << "the file is whole";
        if (c.backup) {
            EXPECT_TRUE(th::read_file(dir + "/COINS.BAK") == bytes) << "the backup is whole";
        }
        // The big files are not kept in the build tree.
        fs::remove(dir + "/COINS.ZDB");
        fs::remove(dir + "/COINS.BAK");
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(snap, s));
        EXPECT_TRUE(ut::message_shown(s, c.message)) << ut::read_text(s, 124, 160, 49, ut::kBlack);
    }
}

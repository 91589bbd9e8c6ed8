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

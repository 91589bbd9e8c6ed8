// A file of more than 1999 records is never cut: the backup is a whole copy
// of the file as it is on disk, and a collection read only in part is never
// written over its file (Save, Delete's rewrite, Move, the Yes of the
// unsaved-changes question); a message says why. Save As to a new file keeps
// the 1999.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "utils/utils_fixture.h"

namespace {

std::vector<ut::Rec> many(int n) {
    std::vector<ut::Rec> recs;
    for (int i = 0; i < n; ++i) {
        ut::Rec r;
        r.desc = "Coin " + std::to_string(i + 1);
        r.price = 1;
        r.value = 2;
        recs.push_back(r);
    }
    return recs;
}

// Past the logo, Open, and the message that only 1999 records were read.
const std::string kOpen = ut::kOpen + "key Enter\n";
const std::string kRefused = "COINS.ZDB was read only in part: use Save As";

} // namespace

TEST(ReadInPart, NoWriteCutsAFileOfMoreThan1999Records) {
    const std::vector<ut::Rec> all = many(2500);
    const std::vector<ut::Rec> first(all.begin(), all.begin() + 1999);
    const struct {
        const char *what;
        std::string script; // "@" is the snapshot after the action
        const char *message;
        const char *file;     // the file written, besides COINS.ZDB, or nullptr
        std::string contents; // what it holds
    } cases[] = {
        {"Open", ut::kOpen + "snap @\nkey Enter\n", "Only the first 1999 records were read",
         nullptr, ""},
        {"Save", kOpen + "key F\nkey S\nsnap @\nkey Enter\nkey Esc\n", kRefused.c_str(), nullptr,
         ""},
        {"Delete", kOpen + "key V\nkey D\nsnap @\nkey Enter\nkey X\n", kRefused.c_str(), nullptr,
         ""},
        {"Move", kOpen + "key U\nkey C\nkey M\ntype NEW\nkey Enter\nsnap @\nkey Enter\nkey Esc\n",
         kRefused.c_str(), nullptr, ""},
        {"the question's Yes",
         kOpen + "key V\nkey E\ntype Cent\nkey Enter\nkey Esc\nkey X\nkey F\nkey Q\nkey y\nsnap "
                 "@\nkey Enter\n",
         kRefused.c_str(), nullptr, ""},
        {"Save As", kOpen + "key F\nkey V\ntype NEW\nkey Enter\nsnap @\nkey Enter\nkey Esc\n",
         "File NEW.ZDB Saved to Disk", "NEW.ZDB", ut::zdb(first)},
        {"the backup",
         kOpen + "key U\nkey a\nkey Esc\nkey F\nkey O\nkey Enter\nsnap @\nkey Enter\n",
         "Only the first 1999 records were read", "COINS.BAK", ut::zdb(all)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = ut::make_progdir(all, c.what);
        const std::string original = th::read_file(dir + "/COINS.ZDB");
        const std::string snap = ut::snap_file(dir, "said.png");
        std::string script = c.script;
        script.replace(script.find('@'), 1, snap);
        const auto r = ut::run(dir, script);
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), original) << "the file is whole";
        if (c.file != nullptr) {
            EXPECT_EQ(th::read_file(dir + "/" + c.file), c.contents);
        }
        EXPECT_FALSE(c.file == nullptr && th::file_exists(dir + "/NEW.ZDB"));
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(snap, s));
        EXPECT_TRUE(ut::message_shown(s, c.message)) << ut::read_text(s, 124, 160, 49, ut::kBlack);
    }
}

// The backup is the file byte for byte, also where it is not in the form a
// save writes (numbers without their spaces, a record without a type).
TEST(ReadInPart, TheBackupIsAByteCopy) {
    const std::string dir = ut::make_progdir({});
    const std::string loose = th::dos("A\nCoin\nd\nm\nl\n\n1901\n2\n1985\n0\n4\n1\n2."
                                      "5\n4\nX\nd\nm\nl\n\n1\n1\n1\n0\n1\n0\n0\n0\n");
    th::write_file(dir + "/COINS.ZDB", loose);
    const auto r = ut::run(dir, ut::kOpen + "key U\nkey a\nkey Esc\nkey F\nkey O\nkey Enter\n");
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(th::read_file(dir + "/COINS.BAK"), loose);
}

// The check before the open collection's file is written over sees every
// rewrite by another program: one that keeps the size and the inode and
// puts the modification time back (as a copy that keeps times does, here a
// real `touch -d` of the old time) changes the file's change time, and the
// check compares that too. The programs' own writes (through links, in
// place behind hard links, with the owner and group put back) leave a stamp
// that the next Save takes as the file it wrote: it asks nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "collection/data_file.h"
#include "collection/record_store.h"
#include "faults/writers.h"

namespace fs = std::filesystem;

namespace {

const std::string kQuestion = "COINS.ZDB was changed since it was opened.";
// Print All: the printer command runs as the job ends, standing for another
// program that writes the file meanwhile.
const std::string kPrint = "key P\nkey A\nkey Esc\n";

// The other program's rewrites: the same size, in place, the old
// modification time put back to the nanosecond.
const std::string kOneByte =
    "t=$(stat -c %y COINS.ZDB); printf Z | dd of=COINS.ZDB bs=1 seek=3 conv=notrunc "
    "status=none; touch -d \"$t\" COINS.ZDB";
const std::string kWhole =
    "t=$(stat -c %y COINS.ZDB); cat theirs.txt >COINS.ZDB; touch -d \"$t\" COINS.ZDB";

// Record 1's first field typed over in the editor.
const std::string kEdit = "key V\nkey E\ntype Cent\nkey Enter\nkey Esc\nkey X\n";

bool asked(const th::Snapshot &s) {
    return ut::text_shown(s, 320 - 4 * static_cast<int>(kQuestion.size()), 145, kQuestion,
                          ut::kBlack) &&
           ut::text_shown(s, 320 - 4 * 10, 160, "Overwrite?", ut::kBlack);
}

// The bytes of COINS.ZDB after the one-byte rewrite.
std::string one_byte_changed(std::string bytes) {
    bytes[3] = 'Z';
    return bytes;
}

} // namespace

TEST(ChangeTime, ARewriteWithItsOldTimePutBackIsSeen) {
    const struct {
        const char *what;
        std::string rewrite;
        std::string steps; // after the open and the rewrite; "@": the question's snapshot
    } cases[] = {
        {"one byte, Save, No", kOneByte, "key F\nkey S\nsnap @\nkey n\n"},
        {"the whole file, Save, No", kWhole, "key F\nkey S\nsnap @\nkey n\n"},
        {"one byte, Delete, No", kOneByte, "key V\nkey D\nsnap @\nkey n\nkey X\n"},
        {"one byte, Move, No", kOneByte,
         "key U\nkey C\nkey M\ntype NEW\nkey Enter\nsnap @\nkey n\nkey Esc\nkey Esc\n"},
        {"one byte, the Yes of Quit's question, then No", kOneByte,
         "key V\nkey E\ntype Cent\nkey Enter\nkey Esc\nkey X\nkey F\nkey Q\nkey y\nsnap @\nkey "
         "n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = th::scratch_dir(wr::tag_of(c.what));
        wr::prepare(wr::writers()[0], dir);
        const std::string ours = th::read_file(dir + "/COINS.ZDB");
        std::string theirs = ours;
        theirs.replace(theirs.find("d3"), 2, "x3");
        th::write_file(dir + "/theirs.txt", theirs);
        const std::string snap = ut::snap_file(dir, "question.png");
        std::string steps = c.steps;
        steps.replace(steps.find('@'), 1, snap);
        const auto r =
            th::run_headless(th::hoardix_bin(), dir, wr::kOpen + kPrint + steps,
                             {{"HOARDIX_PRINTER", "|" + c.rewrite + "; cat >/dev/null"}}, 60);
        EXPECT_EQ(r.status, 3) << r.err;
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(snap, s));
        EXPECT_TRUE(asked(s)) << ut::read_text(s, 124, 145, 49, ut::kBlack);
        const std::string now = th::read_file(dir + "/COINS.ZDB");
        EXPECT_EQ(now, c.rewrite == kOneByte ? one_byte_changed(ours) : theirs)
            << "No wrote nothing";
        EXPECT_FALSE(th::file_exists(dir + "/NEW.ZDB"));
    }
}

// arrange's sort asks the same check (after the field is chosen); here the
// data layer's answer itself.
TEST(ChangeTime, TheCheckOfTheDataLayerSeesIt) {
    const std::string dir = th::scratch_dir();
    wr::prepare(wr::writers()[0], dir);
    const std::string here = fs::current_path().string();
    fs::current_path(dir);
    ASSERT_EQ(allocate_record_store(), 1);
    FileBytes file;
    ASSERT_TRUE(read_data_file_here("COINS.ZDB", file));
    EXPECT_EQ(replace_risk_here("COINS.ZDB"), ReplaceRisk::none);
    ASSERT_EQ(std::system(kOneByte.c_str()), 0);
    EXPECT_EQ(replace_risk_here("COINS.ZDB"), ReplaceRisk::changed);
    // The program's own write is the file read again.
    EXPECT_EQ(write_data_file_here("COINS.ZDB", true), 1);
    EXPECT_EQ(replace_risk_here("COINS.ZDB"), ReplaceRisk::none);
    fs::current_path(here);
}

// The programs' own writes: the Save after them asks nothing.
TEST(ChangeTime, TheProgramsOwnWritesAskNothingNext) {
    const struct {
        const char *what;
        void (*arrange)(const std::string &dir); // the files as the case has them
        std::string steps;                       // before the last Save
        bool root_only;
    } cases[] = {
        {"Save, Save", [](const std::string &) {}, "key F\nkey S\nkey Esc\n", false},
        {"Delete, Save", [](const std::string &) {}, "key V\nkey D\nkey X\n", false},
        {"the backup written at the open, Save", [](const std::string &) {},
         "key U\nkey a\nkey Esc\nkey F\nkey O\nkey Enter\n", false},
        {"Save through a link, Save",
         [](const std::string &dir) {
             fs::rename(dir + "/COINS.ZDB", dir + "/coins.real");
             fs::create_symlink("coins.real", dir + "/COINS.ZDB");
         },
         "key F\nkey S\nkey Esc\n", false},
        {"Save in place beside a hard link, Save",
         [](const std::string &dir) {
             fs::create_hard_link(dir + "/COINS.ZDB", dir + "/second name");
         },
         "key F\nkey S\nkey Esc\n", false},
        {"Save of a file of another owner and group, Save",
         [](const std::string &dir) {
             ASSERT_EQ(::chown((dir + "/COINS.ZDB").c_str(), 4321, 4322), 0);
         },
         "key F\nkey S\nkey Esc\n", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.root_only && ::geteuid() != 0)
            continue;
        const std::string dir = th::scratch_dir(wr::tag_of(c.what));
        wr::prepare(wr::writers()[0], dir);
        c.arrange(dir);
        const std::string snap = ut::snap_file(dir, "after.png");
        // An edit after the first write, so that the last Save shows in the file.
        const auto r = th::run_headless(
            th::hoardix_bin(), dir,
            wr::kOpen + c.steps + kEdit + "key F\nkey S\nsnap " + snap + "\nkey n\n", {}, 60);
        EXPECT_EQ(r.status, 3) << r.err;
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(snap, s));
        EXPECT_FALSE(asked(s)) << "the program's own write taken for another's";
        EXPECT_NE(th::read_file(dir + "/COINS.ZDB").find("\r\nCent\r\n"), std::string::npos)
            << "the last Save wrote nothing";
    }
}

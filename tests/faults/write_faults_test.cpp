// Writes that fail: every file the programs write, made to fail in three
// ways through HOARDIX_WRITE_FAULT (the disk full half-way, a directory in
// which no file can be created, the process killed between the write and
// the rename). Each time the previous file must be whole, no temporary file
// may be left (except by the kill, which leaves it unrenamed), the failure
// is told where the program tells it, and success is never claimed. A run
// without a fault shows that the script does reach the write.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/harness.h"
#include "utils/utils_fixture.h"

namespace fs = std::filesystem;

namespace {

struct WriteCase {
    const char *name;
    bool arrange;
    // Reaches the write; "@" stands for the snapshot taken right after it.
    std::string script;
    const char *target;   // the file whose write fails
    const char *old;      // its bytes before the run (nullptr: it does not exist)
    const char *success;  // the message of a good write (nullptr: none)
    const char *failure;  // the message of a failed one (nullptr: none)
    const char *exit_out; // arrange: the message it leaves with, status 1
};

// An older file of the same name (the file-name entry refuses names that
// exist, so Save As and Move to File only ever write new files).
std::string old_collection() {
    ut::Rec r;
    r.type = "Old";
    r.desc = "kept whole";
    return ut::zdb({r});
}
const std::string kOld = old_collection();

std::vector<ut::Rec> four() {
    std::vector<ut::Rec> recs;
    for (const char *d : {"Dime", "Penny", "Eagle", "Nickel"}) {
        ut::Rec r;
        r.desc = d;
        r.price = 2;
        r.value = 3;
        recs.push_back(r);
    }
    return recs;
}

std::vector<WriteCase> cases() {
    const std::string open = ut::kOpen;
    const std::string logo = "key Enter\n";
    const std::string edit_type =
        logo + "key t\nkey e\nkey Enter\nclick 200 165\ntype World Coins\nkey Enter\n"
               "click 237 410\nclick 230 310\nsnap @\n";
    const std::string new_type = logo + "key t\nkey n\nclick 237 410\nclick 230 310\nsnap @\n";
    return {
        {"save as", false, open + "key F\nkey V\ntype saved\nkey Enter\nsnap @\n", "SAVED.ZDB",
         nullptr, "File SAVED.ZDB Saved to Disk", "File SAVED.ZDB could not be written", nullptr},
        {"backup", false, open + "key U\nkey a\nkey Esc\nkey F\nkey O\nkey Enter\nsnap @\n",
         "COINS.BAK", kOld.c_str(), nullptr, "File COINS.BAK could not be written", nullptr},
        {"delete", false, open + "key V\nkey D\nsnap @\n", "COINS.ZDB", nullptr, nullptr,
         "File COINS.ZDB could not be written", nullptr},
        {"move, the new file", false, open + "key U\nkey C\nkey M\ntype new\nkey Enter\nsnap @\n",
         "NEW.ZDB", nullptr, "File NEW.ZDB saved to disk...", "File NEW.ZDB could not be written",
         nullptr},
        {"move, the collection", false, open + "key U\nkey C\nkey M\ntype new\nkey Enter\nsnap @\n",
         "COINS.ZDB", nullptr, "File NEW.ZDB saved to disk...",
         "File COINS.ZDB could not be written", nullptr},
        {"modem file", false, open + "key U\nkey C\nkey F\ntype new\nkey Enter\nsnap @\n",
         "NEW.MOD", "old\r\n", "File NEW.MOD saved to disk...", "File NEW.MOD could not be written",
         nullptr},
        {"comma-separated export", false, open + "key U\nkey C\nkey D\nsnap @\n", "COINS.DBF",
         "old\r\n", "File COINS.DBF saved to Disk", "File COINS.DBF could not be written", nullptr},
        {"print mask", false, open + "key P\nkey S\nclick 312 150\nkey Esc\nsnap @\n", "MASK.DBS",
         nullptr, nullptr, nullptr, nullptr},
        {"printout header", false,
         open + "key U\nkey P\nkey A\ntype nne's coins\nkey Enter\nkey Enter\nsnap @\n",
         "COLLNAME.DBS", nullptr, nullptr, nullptr, nullptr},
        {"sort", true, logo + "key s\nkey Enter\nkey Down\nkey Enter\nsnap @\n", "COINS.ZDB",
         nullptr, nullptr, "File COINS.ZDB could not be written", nullptr},
        {"type labels", true, edit_type, "FIELDS.00A", nullptr, nullptr, nullptr,
         "Error writing support file FIELDS.00A"},
        {"type list", true, new_type, "SUPPORT.000", nullptr, nullptr, nullptr,
         "SUPPORT.000 File is Missing. Cannot Write.."},
        {"new pick list", true, new_type, "support.00C", nullptr, nullptr, nullptr,
         "Error writing Pick List File..."},
    };
}

std::string plain(const std::string &s) {
    std::string out = s;
    for (char &c : out)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return out;
}

std::set<std::string> temporary_files(const std::string &dir) {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("."))
            names.insert(e.path().filename().string());
    return names;
}

struct Outcome {
    th::RunResult run;
    std::string dir;
    std::string before; // the target's bytes before the run ("" when absent)
    bool existed = false;
    th::Snapshot said;
    bool snapped = false;
};

Outcome play(const WriteCase &c, const std::string &fault) {
    Outcome o;
    const std::string tag = plain(std::string(c.name) + "-" + (fault.empty() ? "none" : fault));
    if (c.arrange) {
        o.dir = th::scratch_dir(tag);
        th::copy_fixture("arrange/basic", o.dir);
    } else {
        o.dir = ut::make_progdir(four(), tag);
    }
    if (c.old)
        th::write_file(o.dir + "/" + c.target, c.old);
    o.existed = th::file_exists(o.dir + "/" + c.target);
    o.before = th::read_file(o.dir + "/" + c.target);

    const std::string snap = ut::snap_file(o.dir, "said.png");
    std::string script = c.script;
    script.replace(script.find('@'), 1, snap);
    std::map<std::string, std::string> env;
    if (!fault.empty())
        env["HOARDIX_WRITE_FAULT"] = fault + ":" + c.target;
    o.run =
        th::run_headless(c.arrange ? th::arrange_bin() : th::hoardix_bin(), o.dir, script, env, 60);
    o.snapped = th::read_snapshot(snap, o.said);
    return o;
}

bool said(const Outcome &o, const char *message) {
    return message && o.snapped && ut::message_shown(o.said, message);
}

} // namespace

TEST(WriteFaults, EveryWriteReachedByItsScript) {
    for (const WriteCase &c : cases()) {
        SCOPED_TRACE(c.name);
        const Outcome o = play(c, "");
        EXPECT_EQ(o.run.status, 3) << o.run.err;
        EXPECT_TRUE(th::file_exists(o.dir + "/" + c.target));
        EXPECT_NE(th::read_file(o.dir + "/" + c.target), o.before) << "the file was not written";
        if (c.success) {
            EXPECT_TRUE(said(o, c.success)) << "the write was not told";
        }
        EXPECT_EQ(temporary_files(o.dir), std::set<std::string>{});
    }
}

TEST(WriteFaults, AFailedWriteLeavesThePreviousFileWholeAndClaimsNothing) {
    for (const char *fault : {"full", "readonly", "kill"}) {
        const bool killed = std::string(fault) == "kill";
        for (const WriteCase &c : cases()) {
            SCOPED_TRACE(std::string(c.name) + ", " + fault);
            const Outcome o = play(c, fault);
            EXPECT_EQ(th::file_exists(o.dir + "/" + c.target), o.existed);
            EXPECT_EQ(th::read_file(o.dir + "/" + c.target), o.before);
            // Only the kill leaves its temporary file (not renamed over the old one).
            EXPECT_EQ(temporary_files(o.dir).size(), killed ? 1u : 0u);
            if (killed) {
                EXPECT_EQ(o.run.status, 128 + 9) << o.run.err;
                continue;
            }
            if (c.exit_out) {
                EXPECT_EQ(o.run.status, 1) << o.run.err;
                EXPECT_NE(o.run.out.find(c.exit_out), std::string::npos) << o.run.out;
                continue;
            }
            EXPECT_EQ(o.run.status, 3) << o.run.err;
            if (c.success) {
                EXPECT_FALSE(said(o, c.success)) << "success claimed";
            }
            if (c.failure) {
                EXPECT_TRUE(said(o, c.failure)) << "failure not told";
            }
        }
    }
}

// A collection whose rewrite was killed opens again with every record.
TEST(WriteFaults, AfterAKillTheCollectionOpensAsBefore) {
    const WriteCase del = cases()[2];
    const Outcome killed = play(del, "kill");
    ASSERT_EQ(killed.run.status, 128 + 9);
    const std::string snap = ut::snap_file(killed.dir, "again.png");
    const auto again =
        th::run_headless(th::hoardix_bin(), killed.dir, ut::kOpen + "snap " + snap + "\n", {}, 60);
    EXPECT_EQ(again.status, 3) << again.err;
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    EXPECT_TRUE(ut::text_shown(s, 433, 103, "4", ut::kLightBlue)) << "records";
}

// Save shows nothing when it works; when the collection cannot be written it
// says so, and the changes stay marked unsaved.
TEST(WriteFaults, AFailedSaveIsTold) {
    const WriteCase save = {"save",
                            false,
                            std::string(ut::kOpen) + "key F\nkey S\nsnap @\n",
                            "COINS.ZDB",
                            nullptr,
                            nullptr,
                            "File COINS.ZDB could not be written",
                            nullptr};
    const Outcome good = play(save, "");
    EXPECT_EQ(good.run.status, 3) << good.run.err;
    EXPECT_FALSE(said(good, save.failure));
    for (const char *fault : {"full", "readonly"}) {
        SCOPED_TRACE(fault);
        const Outcome o = play(save, fault);
        EXPECT_EQ(o.run.status, 3) << o.run.err;
        EXPECT_EQ(th::read_file(o.dir + "/COINS.ZDB"), o.before);
        EXPECT_TRUE(said(o, save.failure)) << "failure not told";
    }
}

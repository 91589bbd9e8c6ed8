// Save never replaces another collection, nor one changed since it was read:
// before Save, Delete's rewrite, Move or the Yes of the unsaved-changes
// question write over the file, it is compared with the file that was read;
// when it is another file or was changed since, a question asks first. No
// writes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "shell_fixture.h"
#include "utils/utils_fixture.h"

namespace {

const std::string kOpen = "key Enter\nkey F\nkey O\nkey Enter\n";
// Print All: the printer command, run as the job ends, stands for another
// program writing the file meanwhile.
const std::string kPrint = "key P\nkey A\nkey Esc\n";
const std::string kCopyOver = "|cp changed.txt COINS.ZDB; cat >/dev/null";
const std::string kRenameOver = "|cp changed.txt new.tmp && mv new.tmp COINS.ZDB; cat >/dev/null";

// The question's first line, centred at y 145, and its second.
bool asked(const th::Snapshot &s, const std::string &question) {
    return ut::text_shown(s, 320 - 4 * static_cast<int>(question.size()), 145, question,
                          ut::kBlack) &&
           ut::text_shown(s, 320 - 4 * 10, 160, "Overwrite?", ut::kBlack);
}

} // namespace

TEST(OverwriteQuestion, AskedBeforeAChangedOrAnotherFileIsWrittenOver) {
    ut::Rec sorted;
    sorted.type = "Sorted";
    const std::string changed = "A\r\n" + ut::record_lines(sorted);
    const std::string kChanged = "COINS.ZDB was changed since it was opened.";
    const std::string kAnother = "A:\\COINS.ZDB is another collection.";
    enum class Ends { theirs, ours, floppy_ours, untouched };
    const struct {
        const char *what;
        std::string script; // "@" is the snapshot of the question
        std::string printer;
        std::string question; // "" when none may come
        Ends ends;            // what COINS.ZDB (A:'s in the floppy cases) holds at the end
    } cases[] = {
        {"changed in place, Save, No", kOpen + kPrint + "key F\nkey S\nsnap @\nkey n\nkey Esc\n",
         kCopyOver, kChanged, Ends::theirs},
        {"changed in place, Save, Yes", kOpen + kPrint + "key F\nkey S\nsnap @\nkey y\nkey Esc\n",
         kCopyOver, kChanged, Ends::ours},
        {"replaced, Save, No", kOpen + kPrint + "key F\nkey S\nsnap @\nkey Esc\nkey Esc\n",
         kRenameOver, kChanged, Ends::theirs},
        {"changed, the question's Yes, then No",
         kOpen + "key V\nkey E\ntype Cent\nkey Enter\nkey Esc\nkey X\n" + kPrint +
             "key F\nkey Q\nkey y\nsnap @\nkey n\n",
         kCopyOver, kChanged, Ends::theirs},
        {"changed, Delete, No", kOpen + kPrint + "key V\nkey D\nsnap @\nkey n\nkey X\n", kCopyOver,
         kChanged, Ends::theirs},
        {"changed, Move, No",
         kOpen + kPrint +
             "key U\nkey C\nkey M\ntype NEW\nkey Enter\nsnap @\nkey n\nkey Esc\nkey Esc\n",
         kCopyOver, kChanged, Ends::theirs},
        {"unchanged, Save", kOpen + kPrint + "key F\nkey S\nsnap @\nkey Esc\n", "|cat >/dev/null",
         "", Ends::ours},
        {"another collection on A:, Save, No",
         kOpen + "key F\nkey O\nmove 265 210\nclick 265 210\nkey Esc\nkey F\nkey S\nsnap @\nkey "
                 "n\nkey Esc\n",
         "", kAnother, Ends::untouched},
        {"another collection on A:, Save, Yes",
         kOpen + "key F\nkey O\nmove 265 210\nclick 265 210\nkey Esc\nkey F\nkey S\nsnap @\nkey "
                 "y\nkey Esc\n",
         "", kAnother, Ends::floppy_ours},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = shelltest::make_progdir(c.what);
        const std::string floppy = th::scratch_dir(std::string(c.what) + "-A");
        const std::string ours = shelltest::fixture("COINS.ZDB");
        th::write_file(dir + "/changed.txt", changed);
        th::write_file(floppy + "/COINS.ZDB", changed);
        const std::string snap = shelltest::snap_file(dir, "question.png");
        std::string script = c.script;
        script.replace(script.find('@'), 1, snap);
        std::map<std::string, std::string> env{{"HOARDIX_DRIVE_A", floppy}};
        if (!c.printer.empty())
            env["HOARDIX_PRINTER"] = c.printer;
        const auto r = shelltest::run(dir, script, env);
        EXPECT_EQ(r.status, 3) << r.err;
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(snap, s));
        if (c.question.empty()) {
            EXPECT_FALSE(asked(s, kChanged) || asked(s, kAnother)) << "nothing to ask";
        } else {
            EXPECT_TRUE(asked(s, c.question)) << ut::read_text(s, 124, 145, 49, ut::kBlack);
        }
        switch (c.ends) {
        case Ends::theirs:
            EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), changed) << "No wrote nothing";
            EXPECT_FALSE(th::file_exists(dir + "/NEW.ZDB"));
            break;
        case Ends::ours:
            EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), ours);
            break;
        case Ends::floppy_ours:
            EXPECT_EQ(th::read_file(floppy + "/COINS.ZDB"), ours);
            EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), ours);
            break;
        case Ends::untouched:
            EXPECT_EQ(th::read_file(floppy + "/COINS.ZDB"), changed) << "No wrote nothing";
            EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), ours);
            break;
        }
    }
}

// After a Save that was asked and answered Yes, the file written is the one
// read: the next Save asks nothing.
TEST(OverwriteQuestion, AfterYesTheFileIsOursAgain) {
    const std::string dir = shelltest::make_progdir();
    th::write_file(dir + "/changed.txt", "A\r\n");
    const std::string snap = shelltest::snap_file(dir, "second.png");
    const auto r = shelltest::run(
        dir, kOpen + kPrint + "key F\nkey S\nkey y\nkey S\nsnap " + snap + "\nkey Esc\n",
        {{"HOARDIX_PRINTER", kCopyOver}});
    EXPECT_EQ(r.status, 3) << r.err;
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    EXPECT_FALSE(asked(s, "COINS.ZDB was changed since it was opened."));
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), shelltest::fixture("COINS.ZDB"));
}

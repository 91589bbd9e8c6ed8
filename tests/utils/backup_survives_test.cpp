// The automatic backup survives the actions that rewrite the collection file
// at once: after Delete (once or several times in a row) and Move to File,
// COINS.BAK holds the file as it was before the first rewrite, not the file
// read back after it. A user's Open still writes the backup from the file it
// reads, and a backup that cannot be written stops the rewrite.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "utils_fixture.h"

using namespace ut;
namespace fs = std::filesystem;

namespace {

std::vector<Rec> five() {
    std::vector<Rec> recs;
    for (const char *t : {"Penny", "Nickel", "Dime", "Quarter", "Dollar"}) {
        Rec r;
        r.type = t;
        r.desc = std::string("A ") + t;
        r.date = 1985;
        r.price = 1.5;
        r.value = 3;
        recs.push_back(r);
    }
    return recs;
}

std::vector<Rec> without_first(int count) {
    std::vector<Rec> recs = five();
    recs.erase(recs.begin(), recs.begin() + count);
    return recs;
}

// What an earlier run left as the backup.
const std::string kOldBackup = "A\r\nleft by an earlier run\r\n";

// Auto Backup switched on in the Utilities menu, which is left again.
const std::string kBackupOn = "key U\nkey a\nkey Esc\n";
// View/Edit, Delete of the record shown n times, EXIT.
std::string deletes(int n) {
    std::string s = "key V\n";
    for (int i = 0; i < n; ++i)
        s += "key D\n";
    return s + "key X\n";
}
// Move to File of the first record (no search made: the hit list holds
// record 0), the message taken, the menus left: the collection is read back.
const std::string kMove = "key C\nkey M\ntype new\nkey Enter\nkey Enter\nkey Esc\n";
// File, Open of the first file listed (COINS.ZDB).
const std::string kOpenAgain = "key F\nkey O\nkey Enter\n";

struct Case {
    const char *name;
    std::string steps; // after the first Open; the script then quits
    std::string backup;
    std::string collection;
};

void run_cases(const std::vector<Case> &cases) {
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = make_progdir(five(), c.name);
        th::write_file(dir + "/COINS.BAK", kOldBackup);
        const auto r = run(dir, kOpen + c.steps + kQuit);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(th::read_file(dir + "/COINS.BAK"), c.backup);
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), c.collection);
    }
}

} // namespace

TEST(BackupSurvives, TheBackupHoldsTheFileAsItWasBeforeTheRewrite) {
    const std::string original = zdb(five());
    run_cases({
        {"delete", kBackupOn + deletes(1), original, zdb(without_first(1))},
        {"three deletes", kBackupOn + deletes(3), original, zdb(without_first(3))},
        // Switched off and on again, the menu closed between the deletes.
        {"deletes with the menu between",
         kBackupOn + deletes(1) + kBackupOn + kBackupOn + deletes(1), original,
         zdb(without_first(2))},
        {"move", "key U\nkey a\n" + kMove + "key Esc\n", original, zdb(without_first(1))},
        // The deleted record was the only hit: the move takes none, and
        // still rewrites the collection.
        {"delete, then move", kBackupOn + deletes(1) + "key U\n" + kMove + "key Esc\n", original,
         zdb(without_first(1))},
        // On before the Open: the Open writes the backup, the delete keeps it.
        {"open with backup on, then delete", kBackupOn + kOpenAgain + deletes(1), original,
         zdb(without_first(1))},
    });
}

TEST(BackupSurvives, WithoutAutoBackupNothingIsWrittenAndAnOpenBacksUpWhatItReads) {
    run_cases({
        {"delete", deletes(1), kOldBackup, zdb(without_first(1))},
        {"three deletes", deletes(3), kOldBackup, zdb(without_first(3))},
        {"move", "key U\n" + kMove + "key Esc\n", kOldBackup, zdb(without_first(1))},
        // A user's Open after the delete reads the file anew and backs it up
        // as it is then.
        {"delete, then open", kBackupOn + deletes(1) + kOpenAgain, zdb(without_first(1)),
         zdb(without_first(1))},
    });
}

TEST(BackupSurvives, ABackupThatCannotBeWrittenStopsTheRewrite) {
    const std::string original = zdb(five());
    const struct {
        const char *name;
        std::string steps; // after the first Open and Auto Backup on; snap at the message
        std::string after; // back to the main loop
    } cases[] = {
        {"delete", "key V\nkey D\n", "key Enter\nkey X\n"},
        {"move", "key U\nkey C\nkey M\ntype new\nkey Enter\n", "key Enter\nkey Esc\nkey Esc\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = make_progdir(five(), c.name);
        // A folder of the backup's name cannot be replaced by a file.
        fs::create_directory(dir + "/COINS.BAK");
        const std::string message = snap_file(dir, "message.png");
        const std::string shown = snap_file(dir, "shown.png");
        const auto r = run(dir, kOpen + kBackupOn + c.steps + "snap " + message + "\n" + c.after +
                                    "snap " + shown + "\n" + kQuit);
        ASSERT_EQ(r.status, 0) << r.err;
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(message, s));
        EXPECT_TRUE(message_shown(s, "File COINS.BAK could not be written"))
            << read_text(s, 140, 160, 45, BLACK);
        // Nothing was rewritten: the record is still there, on disk and on
        // the card.
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), original);
        EXPECT_FALSE(th::file_exists(dir + "/NEW.ZDB"));
        th::Snapshot after;
        ASSERT_TRUE(th::read_snapshot(shown, after));
        EXPECT_TRUE(text_shown(after, 180, 140, "Penny", BLUE)) << read_text(after, 180, 140, 8, 1);
        EXPECT_TRUE(text_shown(after, 433, 103, "5", LIGHTBLUE)) << "records";
    }
}

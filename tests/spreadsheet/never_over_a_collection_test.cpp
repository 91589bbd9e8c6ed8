// hoardix-csv never writes a table over a collection, and makes only
// collections that hoardix lists and opens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "csv_fixture.h"

using namespace csvt;

namespace {

namespace fs = std::filesystem;

const std::string kTable = "Denomination,Description\r\nPenny,Wheat\r\n";

// One run of the command that must be refused, used by both the export and the import refusals. In
// these tables status 2 goes with a target refused for its name alone, and status 1 with a target
// or table found to be the collection file itself.
struct Case {
    const char *name;
    std::vector<std::string> args;
    int status;
    std::string told; // part of standard error
};

// Every file of dir with its contents.
std::vector<std::pair<std::string, std::string>> files_of(const std::string &dir) {
    // The tests take one list before a run and one after and compare them with ==, so a changed
    // byte, a new file or a lost one shows up. is_regular_file() follows links, so link.csv is
    // listed with the bytes of XY.ZDB; the link's own target is listed where it leads to no
    // regular file.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto &e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() || e.is_symlink())
            out.emplace_back(e.path().string(), e.is_regular_file()
                                                    ? th::read_file(e.path().string())
                                                    : fs::read_symlink(e.path()).string());
    // The order in which a directory is walked is unspecified, so without the sort two lists of
    // the same files could compare unequal.
    std::sort(out.begin(), out.end());
    return out;
}

// The shipped program directory with XY.ZDB (a copy of the sample), a
// symbolic link and a hard link to it, a copy under another ending, a
// second collection and a table.
std::string prepared(const std::string &tag) {
    std::string dir = shipped_progdir(tag);
    th::write_file(dir + "/XY.ZDB", shipped("COINS.ZDB"));
    // This ending is neither .ZDB nor .BAK, so the rule about names does not catch it and the
    // refusal has to come from comparing the files.
    th::write_file(dir + "/COPY.OLD", shipped("COINS.ZDB"));
    // The target is relative, so the link resolves inside dir. Both links need XY.ZDB to be
    // written first: the hard link cannot be made without it, and the symbolic link would dangle.
    fs::create_symlink("XY.ZDB", dir + "/link.csv");
    fs::create_hard_link(dir + "/XY.ZDB", dir + "/hard.csv");
    fs::create_directory(dir + "/sub");
    th::write_file(dir + "/in.csv", kTable);
    return dir;
}

} // namespace

TEST(CsvNeverOverACollection, ExportRefusesToWriteOverTheCollectionOrAnyCollectionName) {
    const std::string over = "a table is never written over a collection";
    const std::string named = "a table is never written under the name of a collection file "
                              "(.ZDB) or its backup (.BAK)";
    // The first seven cases stop at the name, in capitals or small letters and with or without
    // --replace. The last three have names that a table may carry, and stop because they reach the
    // file being exported. The others give --replace, so that an existing target is not the reason
    // for the refusal.
    const std::vector<Case> cases = {
        {"the same name", {"export", "XY.ZDB", "XY.ZDB", "--replace"}, 2, named},
        {"the same name in small letters", {"export", "XY.ZDB", "xy.zdb", "--replace"}, 2, named},
        {"the same file through ./", {"export", "XY.ZDB", "./XY.ZDB", "--replace"}, 2, named},
        {"a folder up and back", {"export", "XY.ZDB", "sub/../XY.ZDB", "--replace"}, 2, named},
        {"another collection", {"export", "XY.ZDB", "COINS.ZDB", "--replace"}, 2, named},
        {"a backup", {"export", "XY.ZDB", "XY.BAK", "--replace"}, 2, named},
        {"a backup in small letters", {"export", "XY.ZDB", "xy.bak"}, 2, named},
        {"a symbolic link to the collection",
         {"export", "XY.ZDB", "link.csv", "--replace"},
         1,
         "link.csv is the collection file XY.ZDB itself: " + over},
        {"a hard link to the collection",
         {"export", "XY.ZDB", "hard.csv", "--replace"},
         1,
         "hard.csv is the collection file XY.ZDB itself: " + over},
        {"a copy under another ending, named in other letters",
         {"export", "COPY.OLD", "copy.old", "--replace"},
         1,
         "copy.old is the collection file COPY.OLD itself: " + over},
    };
    for (const Case &c : cases) {
        const std::string dir = prepared("export");
        // The list has to be taken after the directory is prepared and before the command runs, or
        // it would not show what the command did.
        const auto before = files_of(dir);
        const auto r = csv(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_EQ(files_of(dir), before) << c.name << ": a file was changed";
    }
}

TEST(CsvNeverOverACollection, ExportRefusesAStandardOutputThatIsTheCollection) {
    const std::string dir = prepared("stdout");
    const auto before = files_of(dir);
    // The shell opens the redirection before the program starts. With > it would empty XY.ZDB
    // before any check could run; >> leaves the bytes in place, so the comparison below tests the
    // program and not the shell.
    const auto r = run_in(dir, "sh", {"-c", csv_bin() + " export XY.ZDB >>XY.ZDB"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("standard output is the collection file XY.ZDB itself: a table is "
                         "never written over a collection"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(files_of(dir), before);

    // Standard output elsewhere still carries the table.
    const auto fine = run_in(dir, "sh", {"-c", csv_bin() + " export XY.ZDB >>table.csv"});
    EXPECT_EQ(fine.status, 0) << fine.err;
    // rfind with position 0 matches at the very start or not at all, so this says that the table
    // begins with the header row.
    EXPECT_EQ(th::read_file(dir + "/table.csv").rfind(kCoinHeader, 0), 0u);
}

TEST(CsvNeverOverACollection, ImportWritesOnlyNamesThatHoardixListsAndOpens) {
    const std::string rule = "hoardix lists and opens only collections named with 2 to 7 "
                             "letters, digits or signs (no blank and none of . / \\ : * ? \" "
                             "< > |), then .ZDB, such as NEWCOIN.ZDB";
    // A target name and whether import takes it. The length limits are tried on both sides: A (1)
    // is refused and AB (2) taken, ABCDEFG (7) is taken and NEWCOINS (8) refused. A folder before
    // the name does not count, as sub/NEW.ZDB shows, yet sub/A.ZDB is still too short.
    struct Name {
        std::string target;
        bool taken;
    } names[] = {
        {"A.ZDB", false},
        {"ABCDEFGHI.ZDB", false},
        {"NEWCOINS.ZDB", false}, // listed by the chooser, but longer than the entry takes
        {"a-collection-of-coins.zdb", false},
        {"MY COIN.ZDB", false},
        {"A*B.ZDB", false},
        {"A.B.ZDB", false},
        {"NEW.TXT", false},
        {"NEW.ZDB.csv", false},
        {".ZDB", false},
        {"sub/A.ZDB", false},
        {"AB.ZDB", true},
        {"ABCDEFG.ZDB", true},
        {"new.zdb", true},
        {"N-1_#!'.Zdb", true},
        {"sub/NEW.ZDB", true},
    };
    for (const Name &n : names) {
        const std::string dir = prepared("names");
        const auto r = csv(dir, {"import", "in.csv", n.target, "--type", "A"});
        if (n.taken) {
            EXPECT_EQ(r.status, 0) << n.target << "\n" << r.err;
            // The file is read back under the exact spelling given, so new.zdb must keep its small
            // letters. kTable has one record of two columns; the other members keep the defaults
            // of Rec.
            EXPECT_EQ(th::read_file(dir + "/" + n.target),
                      zdb('A', {{.type = "Penny", .desc = "Wheat"}}))
                << n.target;
            continue;
        }
        EXPECT_EQ(r.status, 2) << n.target << "\n" << r.err;
        EXPECT_NE(r.err.find(n.target + ": " + rule), std::string::npos) << n.target << "\n"
                                                                         << r.err;
        // A refusal must come before the target is created, so not even an empty file may be left
        // behind.
        EXPECT_FALSE(fs::exists(dir + "/" + n.target)) << n.target;
    }
}

TEST(CsvNeverOverACollection, ImportRefusesATableThatIsTheCollectionItWouldWrite) {
    // Each case gives --replace, because XY.ZDB exists and would otherwise be a reason to refuse
    // by itself. --no-header keeps the first line of the collection from being judged as a row of
    // labels.
    const std::vector<Case> cases = {
        {"the collection as its own table",
         {"import", "XY.ZDB", "XY.ZDB", "--type", "A", "--replace", "--no-header"},
         1,
         "XY.ZDB is the collection file XY.ZDB itself: nothing was written"},
        {"in other letters",
         {"import", "xy.zdb", "XY.ZDB", "--type", "A", "--replace", "--no-header"},
         1,
         "xy.zdb is the collection file XY.ZDB itself"},
        {"through a link",
         {"import", "link.csv", "XY.ZDB", "--type", "A", "--replace", "--no-header"},
         1,
         "link.csv is the collection file XY.ZDB itself"},
        {"through a hard link",
         {"import", "hard.csv", "XY.ZDB", "--type", "A", "--replace", "--no-header"},
         1,
         "hard.csv is the collection file XY.ZDB itself"},
    };
    for (const Case &c : cases) {
        const std::string dir = prepared("import");
        const auto before = files_of(dir);
        const auto r = csv(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_EQ(files_of(dir), before) << c.name << ": a file was changed";
    }
}

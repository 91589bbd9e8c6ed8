// The utility run headless from start to end: start-up checks, sorting a
// data file, the type editor and the pick-list editor, and the messages and
// exit statuses of the files it cannot use.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "arrange/name_entry.h"
#include "arrange/picklist_editor.h"
#include "arrange/shell.h"
#include "arrange/type_editor.h"
#include "platform/graphics.h"
#include "scroll/arrange_file_chooser.h"
#include "scroll/windows.h"
#include "support/harness.h"
#include "type_check.h"

using namespace arrange;

namespace {

const std::string kLogo = "key Enter\n"; // the start-up logo waits for a key

std::string program_dir(const std::string &tag = "") {
    std::string dir = th::scratch_dir(tag);
    th::copy_fixture("arrange/basic", dir);
    return dir;
}

th::RunResult run(const std::string &dir, const std::string &script,
                  const std::map<std::string, std::string> &env = {}) {
    return th::run_headless(th::arrange_bin(), dir, script, env, 30);
}

using typecheck::dos_lines;
using typecheck::dos_text;

// The description (second line) of every record of a data file.
std::vector<std::string> descriptions(const std::string &bytes) {
    const auto lines = dos_lines(bytes);
    std::vector<std::string> out;
    for (std::size_t i = 2; i < lines.size(); i += 13)
        out.push_back(lines[i]);
    return out;
}

std::string downs(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "key Down\n";
    return s;
}

const std::string kNewFields = "To Edit Field4 or Condition Press F1\r\n[ Field 4 ]\r\n"
                               "Default\r\nDefault\r\nDefault\r\nDefault\r\nDefault\r\n"
                               "Default\r\nDefault\r\nDefault\r\nDefault\r\nDefault\r\n"
                               "Default\r\nDefault\r\nDefault\r\nDefault\r\n";

TEST(ArrangeRun, SortsADataFileByTheChosenLabel) {
    struct Case {
        int row; // row of the label in the list box: field number - 1
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, {"Lincoln", "Mercury", "Buffalo", "Indian Head"}}, // capitals before "penny"
        {1, {"Buffalo", "Indian Head", "Lincoln", "Mercury"}},
        {2, {"Mercury", "Indian Head", "Lincoln", "Buffalo"}}, // -5 first
        {3, {"Mercury", "Buffalo", "Lincoln", "Indian Head"}}, // entry 2 before 10
        {4, {"Mercury", "Indian Head", "Buffalo", "Lincoln"}}, // equal makers keep order
        {8, {"Buffalo", "Mercury", "Indian Head", "Lincoln"}}, // -1 before 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        const std::string dir = program_dir(std::to_string(c.row));
        const auto r = run(dir, kLogo + "key s\nkey Enter\n" + downs(c.row) + "key Enter\nkey x\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string sorted = th::read_file(dir + "/COINS.ZDB");
        EXPECT_EQ(descriptions(sorted), c.order);
        EXPECT_EQ(sorted.size(), th::read_file(th::data_dir() + "/arrange/basic/COINS.ZDB").size());
    }
}

TEST(ArrangeRun, SortByMouseAndWholeRecordsMove) {
    const std::string dir = program_dir();
    // The Sort button, OK of the chooser, the Price row of the list box
    // (rows 12 pixels apart from y 210) chosen by a second click.
    const auto r = run(dir, kLogo + th::click(SORT_BUTTON) + th::click(ARRANGE_CHOOSER_OK_BUTTON) +
                                "click 260 306\nclick 260 306\n" + th::click(ARRANGE_EXIT_BUTTON));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = dos_lines(th::read_file(dir + "/COINS.ZDB"));
    ASSERT_EQ(lines.size(), 53u);
    // Buffalo, the cheapest, leads with every one of its fields.
    const std::vector<std::string> first(lines.begin() + 1, lines.begin() + 14);
    EXPECT_EQ(first, (std::vector<std::string>{"Nickel", "Buffalo", "Mint", "Box 1", "worn rim",
                                               " 1913 ", " 2 ", " 1990 ", " 0.000000 ", " 2 ",
                                               " 1.000000 ", " -1.000000 ", " 0.000000 "}));
}

TEST(ArrangeRun, FailedWriteBackKeepsTheFile) {
    const std::string dir = program_dir();
    const std::string path = dir + "/COINS.ZDB";
    const std::string original = th::read_file(path);
    // A read-only data file cannot be replaced: the file keeps its old
    // contents and a message says that it could not be written.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const std::string snap = dir + "/../notice.png";
    const auto r = run(dir, kLogo + "key s\nkey Enter\nkey Down\nkey Enter\nsnap " + snap +
                                "\nkey Enter\nkey x\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(th::read_file(path), original);
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    // The message window's white body with its OK button.
    EXPECT_EQ(s.at(200, 130), WHITE);
    EXPECT_EQ(s.at(300, 200), BLACK);
}

TEST(ArrangeRun, AFileLongerThanTheStoreIsNotSorted) {
    const std::string dir = program_dir();
    const std::string path = dir + "/COINS.ZDB";
    // 2000 records in reverse order: the store takes 1999, so writing the
    // sorted store back would lose the last record.
    std::string bytes = "A\r\n";
    for (int i = 2000; i > 0; --i)
        bytes += "Coin " + std::to_string(i) +
                 "\r\nd\r\nm\r\nl\r\n\r\n 1 \r\n 1 \r\n 1 \r\n 0.000000 \r\n 1 \r\n"
                 " 0.000000 \r\n 0.000000 \r\n 0.000000 \r\n";
    th::write_file(path, bytes);
    const std::string snap = dir + "/../long.png";
    const auto r = run(dir, kLogo + "key s\nkey Enter\nsnap " + snap + "\nkey Enter\nkey x\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::read_file(path), bytes);
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    EXPECT_EQ(s.at(200, 130), WHITE) << "no message";
}

TEST(ArrangeRun, LeavingWithoutSortingWritesNothing) {
    const std::string original = th::read_file(th::data_dir() + "/arrange/basic/COINS.ZDB");
    const struct {
        const char *what;
        std::string script;
    } cases[] = {
        {"escape on the main screen", kLogo + "key Esc\n"},
        {"close box of the file chooser",
         kLogo + "key s\n" +
             th::click(close_box(ARRANGE_CHOOSER_WINDOW.left, ARRANGE_CHOOSER_WINDOW.top)) +
             "key X\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = program_dir();
        const auto r = run(dir, c.script);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), original);
    }
}

TEST(ArrangeRun, TypeWithTooFewLabelsIsNotSorted) {
    const std::string dir = program_dir();
    th::write_file(dir + "/FIELDS.00A",
                   th::dos("To Edit Field4 or Condition Press F1\n[ Field 4 ]\nCoins\nKind\n"));
    // Numbers without their spaces: a rewrite would show.
    const std::string data = th::dos("A\nb\nB\n\n\n\n1\n1\n1\n0\n1\n0\n0\n0\n"
                                     "a\nA\n\n\n\n1\n1\n1\n0\n1\n0\n0\n0\n");
    th::write_file(dir + "/COINS.ZDB", data);
    const auto r = run(dir, kLogo + "key s\nkey Enter\nsnap notice.png\nkey Enter\nkey x\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), data);
    th::Snapshot snap;
    ASSERT_TRUE(th::read_snapshot(dir + "/notice.png", snap));
    EXPECT_EQ(snap.at(125, 105), WHITE) << "the message window is open";
}

TEST(ArrangeRun, AddNewThenSaveAtOnce) {
    const std::string dir = program_dir();
    const auto r = run(dir, kLogo + "key t\nkey n\n" + th::click(TYPE_SAVE_BUTTON) +
                                th::click(PICK_DONE_BUTTON) + "key x\nkey x\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::read_file(dir + "/Fields.00C"), kNewFields);
    EXPECT_EQ(th::read_file(dir + "/SUPPORT.000"), "ABC\r\n");
    EXPECT_EQ(th::read_file(dir + "/support.00C"), "3\r\ndefault\r\ndefault\r\ndefault\r\n");
}

TEST(ArrangeRun, AddNewThenLeavingWritesNothing) {
    for (const std::string &leave :
         {th::click(close_box(TYPE_WINDOW.left, TYPE_WINDOW.top)), std::string("key Esc\n")}) {
        SCOPED_TRACE(leave);
        const std::string dir = program_dir();
        const auto r = run(dir, kLogo + "key t\nkey n\n" + leave + "key x\nkey x\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(th::file_exists(dir + "/Fields.00C"));
        EXPECT_FALSE(th::file_exists(dir + "/support.00C"));
        EXPECT_EQ(th::read_file(dir + "/SUPPORT.000"), "AB\r\n");
    }
}

TEST(ArrangeRun, ExistingTypeRenamesLabelsAndTypeName) {
    const std::string dir = program_dir();
    const std::string script = kLogo +
                               "key t\nkey e\nkey Enter\n"
                               // label 2 (row 1) typed anew; a key without a character
                               // does not start the text
                               "click 260 200\nkey Down\ntype Face\nkey Enter\n"
                               // the type name
                               "click 200 165\ntype World Coins\nkey Enter\n"
                               // a single character gives Default
                               "click 260 215\nkey Q\nkey Enter\n"
                               // Enter at once gives Default
                               "click 260 365\nkey Enter\n"
                               // 24 characters are kept whole
                               "click 260 230\ntype ABCDEFGHIJKLMNOPQRSTUVWXYZ\nkey Enter\n"
                               // below the last box nothing is edited
                               "click 260 372\n" +
                               th::click(TYPE_SAVE_BUTTON) + th::click(PICK_DONE_BUTTON) +
                               "key x\nkey x\n";
    const auto r = run(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        th::read_file(dir + "/FIELDS.00A"),
        dos_text({"To Edit Field4 or Condition Press F1", "[ Field 4 ]", "World Coins", "Kind",
                  "Face", "Default", "ABCDEFGHIJKLMNOPQRSTUVWX", "Mint", "Pct Orig", "Condition",
                  "Year Bought", "Price", "Value", "Location", "Stock", "Default"}));
    EXPECT_EQ(th::read_file(dir + "/SUPPORT.000"), "AB\r\n");
    EXPECT_EQ(th::read_file(dir + "/support.00A"), "3\r\nIndian Head\r\nLincoln\r\nBuffalo\r\n");

    // Edited again in the same run and in the next, the long label is kept
    // with its first 22 characters.
    const auto again =
        run(dir, kLogo + "key t\nkey e\nkey Enter\n" + th::click(TYPE_SAVE_BUTTON) +
                     th::click(PICK_DONE_BUTTON) + "key e\nkey Enter\n" +
                     th::click(TYPE_SAVE_BUTTON) + th::click(PICK_DONE_BUTTON) + "key x\nkey x\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(dos_lines(th::read_file(dir + "/FIELDS.00A"))[6], "ABCDEFGHIJKLMNOPQRSTUV");
}

// The pick-list editor reached through an existing type whose pick list is
// "Indian Head", "Lincoln", "Buffalo".
TEST(ArrangeRun, PickListEditor) {
    // The list box throws away keys typed ahead of an arrow key; the move
    // after each click lets the first key arrive at a key read.
    const std::string add = th::click(PICK_ADD_BUTTON),
                      edit = th::click(PICK_EDIT_BUTTON) + "move 230 231\n",
                      remove = th::click(PICK_REMOVE_BUTTON) + "move 230 271\n",
                      view = th::click(PICK_VIEW_BUTTON) + "move 230 351\n";
    const struct {
        const char *what;
        std::string actions;
        std::vector<std::string> written;
    } cases[] = {
        {"done at once", "", {"3", "Indian Head", "Lincoln", "Buffalo"}},
        {"add a name",
         add + "key F1\ntype Wheat Ear\nkey Enter\n",
         {"4", "Indian Head", "Lincoln", "Buffalo", "Wheat Ear"}},
        {"add a single character",
         add + "key w\nkey Enter\n",
         {"4", "Indian Head", "Lincoln", "Buffalo", "Default"}},
        {"add given up",
         add + "key Esc\n" + add +
             th::click(close_box(SWAP_NAME_WINDOW.left, SWAP_NAME_WINDOW.top)) + add +
             "type *new\nkey Enter\n",
         {"3", "Indian Head", "Lincoln", "Buffalo"}},
        {"edit entry 2, Enter at once",
         edit + "key Down\nkey Down\nkey Enter\nkey Enter\n",
         {"3", "Indian Head", "Lincoln", "Default"}},
        {"edit entry 1",
         edit + "key Down\nkey Enter\ntype Memorial\nkey Enter\n",
         {"3", "Indian Head", "Memorial", "Buffalo"}},
        {"remove the first of three", remove + "key Enter\n", {"2", "Lincoln", "Buffalo"}},
        {"remove the last",
         remove + "key Down\nkey Down\nkey Enter\n",
         {"2", "Indian Head", "Lincoln"}},
        {"remove every entry, then once more",
         remove + "key Enter\n" + remove + "key Enter\n" + remove + remove,
         {"0"}},
        {"remove all, then add",
         remove + "key Enter\n" + remove + "key Enter\n" + remove + add +
             "type Shield\nkey Enter\n",
         {"1", "Shield"}},
        {"view", view + "key Down\nkey Enter\n", {"3", "Indian Head", "Lincoln", "Buffalo"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = program_dir();
        const auto r = run(dir, kLogo + "key t\nkey e\nkey Enter\n" + th::click(TYPE_SAVE_BUTTON) +
                                    c.actions + th::click(PICK_DONE_BUTTON) + "key x\nkey x\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(th::read_file(dir + "/support.00A"), dos_text(c.written));
    }
}

TEST(ArrangeRun, PickListKeepsAtMostOneHundredEntries) {
    const std::string dir = program_dir();
    std::vector<std::string> lines{"120"};
    for (int i = 1; i <= 120; ++i)
        lines.push_back("Entry " + std::to_string(i));
    th::write_file(dir + "/support.00A", dos_text(lines));
    // A 101st name is refused.
    const auto r = run(dir, kLogo + "key t\nkey e\nkey Enter\n" + th::click(TYPE_SAVE_BUTTON) +
                                th::click(PICK_ADD_BUTTON) + "type Extra\nkey Enter\n" +
                                th::click(PICK_DONE_BUTTON) + "key x\nkey x\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto written = dos_lines(th::read_file(dir + "/support.00A"));
    ASSERT_EQ(written.size(), 101u);
    EXPECT_EQ(written[0], "100");
    EXPECT_EQ(written[100], "Entry 100");
}

TEST(ArrangeRun, KeysTypedInThePickListWindowReachTheNextDialog) {
    const std::string dir = program_dir();
    // The x typed in the pick-list window ends the type editor after DONE;
    // the second x ends the program.
    const auto r = run(dir, kLogo + "key t\nkey n\n" + th::click(TYPE_SAVE_BUTTON) + "key x\n" +
                                th::click(PICK_DONE_BUTTON) + "key x\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// Bytes of any value in the files the utility reads: lines far too long,
// zero bytes, no line ends, hundreds of lines.
TEST(ArrangeRun, OddFilesAreReadWithoutHarm) {
    std::string noise;
    unsigned seed = 12345;
    for (int i = 0; i < 6000; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise += static_cast<char>((seed >> 16) & 0xFF);
    }
    std::string many_lines;
    for (int i = 0; i < 300; ++i)
        many_lines += std::string(static_cast<std::size_t>(i % 90), 'x') + "\r\n";
    // EXIT of the type editor waits for the mouse button with one poll,
    // which the move takes.
    const std::string edit_and_sort = kLogo + "key t\nkey e\nkey Enter\n" +
                                      th::click(TYPE_SAVE_BUTTON) + th::click(PICK_DONE_BUTTON) +
                                      "key x\n"
                                      "key s\nkey Enter\nkey Down\nkey Enter\nkey x\n";
    for (const std::string &bytes : {noise, many_lines, std::string("\0\0\0\r\n", 5)}) {
        const std::string dir = program_dir();
        th::write_file(dir + "/FIELDS.00A", bytes);
        th::write_file(dir + "/support.00A", bytes);
        const auto r = run(dir, edit_and_sort);
        EXPECT_EQ(r.status, 0) << r.err;
        // The pick list is written back with at most 100 entries.
        const auto written = dos_lines(th::read_file(dir + "/support.00A"));
        ASSERT_FALSE(written.empty());
        EXPECT_LE(written.size(), 101u);
        EXPECT_EQ(dos_lines(th::read_file(dir + "/FIELDS.00A")).size(), 16u);
    }
}

TEST(ArrangeRun, FilesThatCannotBeUsedEndTheProgram) {
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += c;
    const struct {
        const char *what;
        std::string remove;    // a fixture file taken away
        std::string file, put; // a file written over the fixture
        std::string script;
        std::map<std::string, std::string> env;
        int status;
        std::string out;
    } cases[] = {
        {"screen too small",
         "",
         "",
         "",
         "",
         {{"HOARDIX_SCREEN", "640x350"}},
         2,
         "Hoardix! requires 640x480x16 VGA to run...\n"},
        {"no mouse",
         "",
         "",
         "",
         kLogo,
         {{"HOARDIX_MOUSE", "none"}},
         1,
         "Mouse must be installed to run Arrange Utility...\n"},
        {"type list missing",
         "SUPPORT.000",
         "",
         "",
         kLogo + "key t\n",
         {},
         1,
         "SUPPORT.000 File is Missing. Cannot read..\n"},
        {"type list full",
         "",
         "SUPPORT.000",
         letters + "\r\n",
         kLogo + "key t\nkey n\n",
         {},
         2,
         "You already have the Maximum number of Collection Types\n"
         "allowable for this directory or disk. Please make a new\n"
         "directory for Hoardix! and copy the distribution disk\n"
         "contents into it. (You may alternately run INSTALL to a new\n"
         "subdirectory to do this.) You will then have 26 more types\n"
         "to work with.\n"},
        {"sort: no field names for the type",
         "",
         "COINS.ZDB",
         "Q\r\n",
         kLogo + "key s\nkey Enter\n",
         {},
         1,
         "Error reading support file FIELDS.00Q\n"},
        {"existing: no field names for the type",
         "",
         "COINS.ZDB",
         "Q\r\n",
         kLogo + "key t\nkey e\nkey Enter\n",
         {},
         1,
         "Error reading support file FIELDS.00Q\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = program_dir();
        if (!c.remove.empty())
            std::remove((dir + "/" + c.remove).c_str());
        if (!c.file.empty())
            th::write_file(dir + "/" + c.file, c.put);
        const auto r = run(dir, c.script, c.env);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

// The other files a run may find it cannot use, each ending the program with
// its one line and status 1: a data file that cannot be read (run as a user
// without privileges when the test runs as root, who reads any file), the
// type list, the field-name file or the pick list that cannot be written,
// and a pick list that is there but cannot be opened.
TEST(ArrangeRun, FilesThatCannotBeOpenedOrWrittenEndTheProgram) {
    const std::string save_new = kLogo + "key t\nkey n\nclick 237 410\n";
    const struct {
        const char *what;
        std::string unreadable; // a file of the fixture that no one may read
        std::string stand;      // a folder put where a file of the fixture was
        std::string script;
        std::string fault; // HOARDIX_WRITE_FAULT
        std::string out;
    } cases[] = {
        {"sort: the data file cannot be opened", "COINS.ZDB", "", kLogo + "key s\nkey Enter\n", "",
         "...Filename Error!\n\n"},
        {"new type: the type list cannot be written", "", "", save_new, "readonly:SUPPORT.000",
         "SUPPORT.000 File is Missing. Cannot Write..\n"},
        {"new type: the field-name file cannot be written", "", "", save_new, "readonly:Fields.00C",
         "Error writing support file Fields.00C\n"},
        {"new type: the pick list cannot be written", "", "", save_new, "readonly:support.00C",
         "Error writing Pick List File...\n"},
        {"existing type: the pick list cannot be opened", "", "support.00A",
         kLogo + "key t\nkey e\nkey Enter\nclick 237 410\n", "",
         "Error opening support file....\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = program_dir();
        const std::string letters = th::read_file(dir + "/SUPPORT.000");
        std::vector<std::string> program = {th::arrange_bin()};
        if (!c.unreadable.empty()) {
            ASSERT_EQ(::chmod((dir + "/" + c.unreadable).c_str(), 0), 0);
            if (::geteuid() == 0)
                program = {"setpriv", "--reuid=65534",  "--regid=65534", "--clear-groups",
                           "--",      th::arrange_bin()};
        }
        if (!c.stand.empty()) {
            std::remove((dir + "/" + c.stand).c_str());
            ASSERT_EQ(::mkdir((dir + "/" + c.stand).c_str(), 0755), 0);
        }
        std::map<std::string, std::string> env;
        if (!c.fault.empty())
            env["HOARDIX_WRITE_FAULT"] = c.fault;
        const auto r = th::run_headless(program, dir, c.script, env, 30);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, c.out);
        // No type is half made: the type list is as it was.
        EXPECT_EQ(th::read_file(dir + "/SUPPORT.000"), letters);
    }
}

} // namespace

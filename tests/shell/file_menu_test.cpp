// The File menu end to end: Open with the chooser, New, Save, Save As, the
// unsaved-changes question, About and Quit. Data files are checked byte for
// byte after every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <sys/stat.h>

#include "platform/graphics.h"
#include "shell/about_box.h"
#include "shell/file_menu.h"
#include "shell_fixture.h"

using namespace shelltest;
using namespace hoardix;
namespace fs = std::filesystem;

namespace {

const std::string kOpenCoins = "key F\nkey O\nkey Enter\n";
// Down opens the chooser's list; the second row is OTHER.
const std::string kOpenOther = "key F\nkey O\nkey Down\nkey Down\nkey Enter\nkey Enter\n";
// Record 1's type becomes "Cent" in the record editor.
const std::string kEditFirstType = "key V\nkey E\ntype Cent\nkey Enter\nkey Esc\nkey Esc\n";
const std::string kSave = "key F\nkey S\nkey Esc\n";

std::string save_as(const std::string &name) {
    // The name, Enter, then Enter on the "Saved to Disk" message; the menu
    // stays open until Escape.
    return "key F\nkey V\ntype " + name + "\nkey Enter\nkey Enter\nkey Esc\n";
}

std::set<std::string> listing(const std::string &dir) {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

} // namespace

TEST(FileMenu, QuitPrintsTheExitBannerAndEndsWithStatus0) {
    const std::string dir = make_progdir();
    const auto before = listing(dir);
    const auto r = run(dir, kLogo + kQuit);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kExitBanner);
    EXPECT_EQ(listing(dir), before);
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB"));
}

TEST(FileMenu, APlainScriptOfKeysOpensSavesAndQuits) {
    // One key a line, as a person types them, with no pointer steps between:
    // each key waits for the program to read the keyboard.
    const std::string dir = make_progdir();
    struct stat old_st {};
    ASSERT_EQ(stat((dir + "/COINS.ZDB").c_str(), &old_st), 0);
    const auto r = run(dir, "key Space\nkey F\nkey O\nkey Enter\nkey F\nkey S\nkey Q\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kExitBanner);
    // Save wrote the file anew (a new file renamed over the old one).
    struct stat new_st {};
    ASSERT_EQ(stat((dir + "/COINS.ZDB").c_str(), &new_st), 0);
    EXPECT_NE(new_st.st_ino, old_st.st_ino);
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB"));
}

TEST(FileMenu, OpenReadsTheChosenFile) {
    // Save As right after Open writes exactly what was read.
    const struct {
        const char *file;
        std::string open;
    } cases[] = {{"COINS.ZDB", kOpenCoins}, {"OTHER.ZDB", kOpenOther}};
    for (const auto &c : cases) {
        const std::string dir = make_progdir(c.file);
        const auto r = run(dir, kLogo + c.open + save_as("COPY") + kQuit);
        ASSERT_EQ(r.status, 0) << c.file << ": " << r.err;
        EXPECT_EQ(r.out, kExitBanner);
        EXPECT_EQ(th::read_file(dir + "/COPY.ZDB"), fixture(c.file)) << c.file;
        EXPECT_EQ(th::read_file(dir + "/" + c.file), fixture(c.file)) << c.file << " untouched";
    }
}

TEST(FileMenu, OpenShowsTheCollection) {
    const std::string dir = make_progdir();
    const std::string snap = snap_file(dir, "open.png");
    const auto r = run(dir, kLogo + kOpenCoins + "snap " + snap + "\n" + kQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    EXPECT_TRUE(box_has(s, 410, 89, 8 * 5, 8, LIGHTBLUE)) << "file name COINS";
    EXPECT_TRUE(box_has(s, 433, 103, 8, 8, LIGHTBLUE)) << "record count";
    EXPECT_TRUE(box_has(s, 40, 93, 8 * 8, 8, WHITE)) << "type name US Coins";
    EXPECT_TRUE(box_has(s, 40, 140, 8 * 12, 8, BLACK)) << "label Denomination";
    EXPECT_TRUE(box_has(s, 180, 140, 8 * 5, 8, BLUE)) << "record 1 in blue";
    EXPECT_EQ(s.at(60, 90), LIGHTGRAY) << "the menu window is gone";
}

TEST(FileMenu, SaveAsThenSaveWritesTheOldFile) {
    // COINS.ZDB on disk is written unlike the writer would (numbers without
    // their spaces), so a Save of it shows in its bytes.
    std::string loose = fixture("COINS.ZDB");
    for (std::size_t at; (at = loose.find(" \r\n")) != std::string::npos;)
        loose.erase(at, 1);
    for (std::size_t at; (at = loose.find("\n ")) != std::string::npos;)
        loose.erase(at + 1, 1);
    ASSERT_NE(loose, fixture("COINS.ZDB"));

    const struct {
        const char *name;
        bool save;
    } cases[] = {{"save as only", false}, {"save as then save", true}};
    for (const auto &c : cases) {
        const std::string dir = make_progdir(c.save ? "save" : "nosave");
        th::write_file(dir + "/COINS.ZDB", loose);
        const auto r =
            run(dir, kLogo + kOpenCoins + save_as("NEWNAME") + (c.save ? kSave : "") + kQuit);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(th::read_file(dir + "/NEWNAME.ZDB"), fixture("COINS.ZDB")) << c.name;
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), c.save ? fixture("COINS.ZDB") : loose)
            << c.name;
    }
}

TEST(FileMenu, CancelledNameEntryWritesNothing) {
    const struct {
        const char *how;
        const char *keys;
    } cases[] = {
        {"escape first", "key Esc\n"},
        {"space first", "key Space\n"},
        {"one letter", "key X\nkey Enter\n"},
    };
    for (const auto &c : cases) {
        const std::string dir = make_progdir();
        const auto before = listing(dir);
        // Save As and New, each cancelled the same way.
        const auto r = run(dir, kLogo + kOpenCoins + "key F\nkey V\n" + c.keys + "key Esc\n" +
                                    "key F\nkey N\n" + c.keys + kSave + kQuit);
        ASSERT_EQ(r.status, 0) << c.how << ": " << r.err;
        EXPECT_EQ(listing(dir), before) << c.how;
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB")) << c.how;
    }
}

TEST(FileMenu, NewThenSaveWritesOnlyTheTypeLetter) {
    const struct {
        const char *when;
        std::string before;
    } cases[] = {{"nothing open", ""}, {"a collection open", kOpenCoins}};
    th::Snapshot shots[2];
    for (int i = 0; i < 2; ++i) {
        const auto &c = cases[i];
        const std::string dir = make_progdir();
        const std::string snap = snap_file(dir, "new.png");
        const auto r = run(dir, kLogo + c.before + "key F\nkey N\ntype newc\nkey Enter\n" +
                                    "snap " + snap + "\n" + kSave + kQuit);
        ASSERT_EQ(r.status, 0) << c.when << ": " << r.err;
        EXPECT_EQ(th::read_file(dir + "/NEWC.ZDB"), "A\r\n") << c.when;
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB")) << c.when;
        th::Snapshot &s = shots[i];
        ASSERT_TRUE(th::read_snapshot(snap, s));
        EXPECT_TRUE(box_has(s, 410, 89, 8 * 4, 8, 9)) << c.when << ": file name NEWC";
        EXPECT_TRUE(box_has(s, 180, 140, 8, 8, 1)) << c.when << ": the blank record's -";
    }
    // The file information (name, "Records:" 1, "Current:" 1), the labels and
    // the record panel come out the same whatever was open before: the old
    // texts were erased, not drawn over.
    for (int y = 80; y <= 400; ++y)
        for (int x = 30; x <= 490; ++x) {
            const bool finance = x >= 350 && y >= 200;
            if (!finance && shots[0].at(x, y) != shots[1].at(x, y)) {
                ADD_FAILURE() << "first difference at (" << x << "," << y << ")";
                return;
            }
        }
}

TEST(FileMenu, SaveWithNothingOpenOnlyMovesTheHighlight) {
    const std::string dir = make_progdir();
    const auto before = listing(dir);
    const std::string snap = snap_file(dir, "save.png");
    const auto r = run(dir, kLogo + "key F\nkey s\nsnap " + snap + "\nkey Esc\n" + kQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(listing(dir), before);
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    EXPECT_EQ(s.at(38, 148), DARKGRAY) << "Save selected";
    EXPECT_EQ(s.at(38, 108), WHITE) << "Open no longer selected";
}

TEST(FileMenu, UnsavedChangesAreWrittenOrKept) {
    const struct {
        const char *what;
        std::string after_edit;
        std::string coins;   // COINS.ZDB afterwards
        const char *newfile; // a file that must exist afterwards, with "A" alone
    } cases[] = {
        // Quit: No or Escape (key or button) goes on; Yes writes and ends.
        {"quit no, quit yes", "key F\nkey Q\nkey n\nkey Q\nkey y\n", coins_with_cent(), nullptr},
        {"quit escape, quit enter", "key F\nkey Q\nkey Esc\nkey Q\nkey Enter\n", coins_with_cent(),
         nullptr},
        {"quit buttons",
         "key F\nkey Q\n" + th::click(DECISION_NO_BUTTON) + "key Q\n" +
             th::click(DECISION_YES_BUTTON),
         coins_with_cent(), nullptr},
        // Open: Yes writes and closes the menu without the chooser.
        {"open yes", "key F\nkey O\nkey Y\n" + kQuit, coins_with_cent(), nullptr},
        // Open: No writes nothing; the changes stay in memory for Save As.
        {"open no", "key F\nkey O\nkey N\n" + save_as("KEPT") + kQuit, fixture("COINS.ZDB"),
         nullptr},
        // New: Yes writes, then the new collection is made.
        {"new yes", "key F\nkey N\nkey y\ntype NEWC\nkey Enter\n" + kSave + kQuit,
         coins_with_cent(), "NEWC.ZDB"},
        // New: No keeps the changed collection open; no name is asked.
        {"new no", "key F\nkey N\nkey n\n" + kSave + kQuit, coins_with_cent(), nullptr},
    };
    for (const auto &c : cases) {
        const std::string dir = make_progdir();
        const auto r = run(dir, kLogo + kOpenCoins + kEditFirstType + c.after_edit);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, kExitBanner) << c.what;
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), c.coins) << c.what;
        if (c.newfile) {
            EXPECT_EQ(th::read_file(dir + "/" + c.newfile), "A\r\n") << c.what;
        }
        EXPECT_FALSE(th::file_exists(dir + "/NEWC.ZDB") && !c.newfile) << c.what;
        if (std::string(c.what) == "open no") {
            EXPECT_EQ(th::read_file(dir + "/KEPT.ZDB"), coins_with_cent());
        }
    }
}

TEST(FileMenu, QuestionShowsAndClosesTheMenuOnOpen) {
    const std::string dir = make_progdir();
    const std::string asked = snap_file(dir, "asked.png"), after = snap_file(dir, "after.png");
    const auto r = run(dir, kLogo + kOpenCoins + kEditFirstType + "key F\nkey O\nsnap " + asked +
                                "\nkey n\nsnap " + after + "\n" + save_as("KEPT") + kQuit);
    ASSERT_EQ(r.status, 0) << r.err;
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(asked, s));
    EXPECT_TRUE(box_has(s, 320, 180, 8 * 15, 8, BLACK)) << "File Not Saved!";
    EXPECT_TRUE(box_has(s, DECISION_YES_BUTTON.left, DECISION_YES_BUTTON.top, 40, 20, DARKGRAY))
        << "the Yes button's shadow";
    ASSERT_TRUE(th::read_snapshot(after, s));
    EXPECT_EQ(s.at(60, 90), LIGHTGRAY) << "the File menu closed";
    EXPECT_EQ(s.at(400, 190), LIGHTGRAY) << "the question closed";
}

TEST(FileMenu, KeyboardAndMouseReachEveryEntry) {
    const std::string dir = make_progdir();
    const std::string about = snap_file(dir, "about.png");
    // Up from Open wraps to About; Enter opens it; Escape is ignored there.
    const auto r = run(dir, kLogo + "key F\nkey Up\nkey Enter\nsnap " + about +
                                "\nkey Esc\nkey Enter\n"
                                // About by click, closed with its OK button.
                                "click 100 214\n" +
                                th::click(ABOUT_OK_BUTTON) +
                                // Down wraps from About to Open; Up twice to Quit.
                                "key Down\nkey Up\nkey Up\nkey Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kExitBanner);
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(about, s));
    EXPECT_EQ(s.at(38, 208), DARKGRAY) << "About selected";
    EXPECT_TRUE(box_has(s, ABOUT_OK_BUTTON.left, ABOUT_OK_BUTTON.top, 40, 20, BLACK))
        << "OK button";
    EXPECT_TRUE(box_has(s, 250, 150, 200, 8, BLACK)) << "the About text";
}

TEST(FileMenu, ClickOnQuitEnds) {
    const std::string dir = make_progdir();
    const auto r = run(dir, kLogo + "key F\nmove 100 194\nclick 100 194\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kExitBanner);
}

TEST(FileMenu, CancelledChooserKeepsTheOpenCollectionsName) {
    // The chooser is left with Escape after another row was selected. The
    // editor's way out redraws the file information from the collection's
    // name, so the screen must come out as without the cancelled chooser.
    const std::string cancel = "key F\nkey O\nkey Down\nkey Down\nkey Enter\nkey Esc\n";
    const std::string redraw = "key V\nkey E\nkey Esc\nkey Esc\n";
    th::Snapshot shots[2];
    for (int i = 0; i < 2; ++i) {
        const std::string dir = make_progdir(i ? "cancelled" : "plain");
        const std::string snap = snap_file(dir, "after.png");
        const auto r = run(dir, kLogo + kOpenCoins + (i ? cancel : "") + redraw + "snap " + snap +
                                    "\n" + kQuit);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(th::read_snapshot(snap, shots[i]));
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB"));
    }
    EXPECT_TRUE(shots[0].pixels == shots[1].pixels);
}

TEST(FileMenu, TypeLetterWithoutItsFilesKeepsTheLabels) {
    // Only a letter names a collection type; "/" would make the support
    // file names paths. Either way the labels shown before stay.
    for (const char *letter : {"Q", "/"}) {
        const std::string dir = make_progdir(letter[0] == '/' ? "slash" : "q");
        std::string bytes = fixture("OTHER.ZDB");
        bytes.replace(0, 1, letter);
        th::write_file(dir + "/COINS.ZDB", bytes);
        const std::string snap = snap_file(dir, "open.png");
        const auto r =
            run(dir, kLogo + kOpenCoins + "snap " + snap + "\n" + save_as("COPY") + kQuit);
        ASSERT_EQ(r.status, 0) << letter << ": " << r.err;
        EXPECT_EQ(th::read_file(dir + "/COPY.ZDB"), bytes) << letter;
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(snap, s));
        EXPECT_TRUE(box_has(s, 40, 93, 8 * 11, 8, 15)) << letter << ": No Database";
        EXPECT_TRUE(box_has(s, 180, 140, 8 * 7, 8, 1)) << letter << ": the record Quarter";
    }
}

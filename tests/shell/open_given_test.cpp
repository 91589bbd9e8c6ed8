// hoardix FILE: a collection named on the command line (a double click in
// the file manager) opens after the logo as File, Open would, with its folder
// as the data directory; the program directory stays the current one. A file
// that cannot be opened gets a message, and then the main screen as usual.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "shell_fixture.h"

using namespace shelltest;

namespace {

namespace fs = std::filesystem;

// Runs hoardix with the one argument in dir.
th::RunResult run_with(const std::string &dir, const std::string &argument,
                       const std::string &script) {
    return th::run_headless(std::vector<std::string>{th::hoardix_bin(), argument}, dir, script, {},
                            60);
}

th::Snapshot snapshot(const std::string &path) {
    th::Snapshot s;
    EXPECT_TRUE(th::read_snapshot(path, s)) << path;
    return s;
}

// The file information of the main screen: the name and the record count.
void expect_file_info(const th::Snapshot &s, const std::string &name, const std::string &records,
                      const std::string &what) {
    EXPECT_TRUE(th::text_shown(s, 410, 89, name, LIGHTBLUE))
        << what << ": " << th::read_text(s, 410, 89, 12, LIGHTBLUE);
    EXPECT_TRUE(th::text_shown(s, 433, 103, records, LIGHTBLUE))
        << what << ": " << th::read_text(s, 433, 103, 6, LIGHTBLUE);
}

ino_t inode_of(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

TEST(OpenGiven, ACollectionAnywhereOpensWithItsFolderAsTheDataDirectory) {
    struct Case {
        const char *what;
        std::string folder;   // below the scratch folder, where the file lies
        std::string file;     // its name there
        std::string argument; // as given, from the program directory
        std::string shown;    // the name on the main screen
        std::string path;     // the chooser's PATH
    };
    const std::string top = th::scratch_dir("anywhere");
    const std::vector<Case> cases = {
        {"a relative path elsewhere", "docs/sub", "mine.zdb", "../docs/sub/mine.zdb", "mine",
         "D:\\"},
        {"an absolute path elsewhere", "abs", "OLD.ZDB", top + "/abs/OLD.ZDB", "OLD", "D:\\"},
        {"the program directory", "prog", "COINS.ZDB", "COINS.ZDB", "COINS", "C:\\"},
        {"a folder of the program directory", "prog/Kept", "COINS.Zdb", "Kept/COINS.Zdb", "COINS",
         "C:\\Kept"},
        {"a name in other letters", "docs", "Mixed.ZDB", "../docs/MIXED.zdb", "Mixed", "D:\\"},
    };
    for (const Case &c : cases) {
        const std::string prog = top + "/prog";
        fs::remove_all(prog);
        fs::create_directories(prog);
        th::copy_fixture("shell/progdir", prog);
        fs::create_directories(top + "/" + c.folder);
        const std::string file = top + "/" + c.folder + "/" + c.file;
        th::write_file(file, fixture("OTHER.ZDB"));
        const ino_t before = inode_of(file);
        const auto listing = th::listing(prog);

        // After the logo the collection is open; File, Save writes it where
        // it lies; File, Open shows its folder.
        const std::string main = snap_file(prog, "main.png"), open = snap_file(prog, "open.png");
        const auto r = run_with(prog, c.argument,
                                kLogo + "snap " + main + "\nkey F\nkey S\nkey Esc\nkey F\nkey O\n" +
                                    "snap " + open + "\nkey Esc\nkey Esc\n" + kQuit);
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        expect_file_info(snapshot(main), c.shown, "1", c.what);
        const th::Snapshot chooser = snapshot(open);
        EXPECT_TRUE(th::text_shown(chooser, 280, 230, c.path, LIGHTRED))
            << c.what << ": " << th::read_text(chooser, 280, 230, 20, LIGHTRED);
        EXPECT_TRUE(th::text_shown(chooser, 240, 147, c.shown, LIGHTRED)) << c.what;
        EXPECT_EQ(th::read_file(file), fixture("OTHER.ZDB")) << c.what;
        EXPECT_NE(inode_of(file), before) << c.what << ": Save did not write the file given";
        if (c.folder != "prog") {
            EXPECT_EQ(th::listing(prog), listing) << c.what
                                                  << ": a file came into the program "
                                                     "directory";
        }
    }
}

TEST(OpenGiven, AFileThatCannotBeOpenedIsToldAndTheMainScreenFollows) {
    struct Case {
        const char *what;
        std::string argument;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"a missing file", "NONE.ZDB", "File NONE.ZDB not found"},
        {"a folder", "FOLDER.ZDB", "FOLDER.ZDB is a folder, not a collection"},
        {"not a collection", "NOTES.ZDB", "NOTES.ZDB is not a collection file"},
        {"an empty file", "EMPTY.ZDB", "EMPTY.ZDB is not a collection file"},
        {"a name the chooser does not list", "COLLECTION.ZDB",
         "Not a collection name (1-8 letters, then .ZDB)"},
        {"another ending", "COINS.BAK", "Not a collection name (1-8 letters, then .ZDB)"},
        {"a hidden file", ".HIDDEN.ZDB", "Not a collection name (1-8 letters, then .ZDB)"},
    };
    // The main screen as a start without an argument shows it.
    const std::string plain_dir = make_progdir("plain");
    const std::string plain = snap_file(plain_dir, "main.png");
    ASSERT_EQ(run(plain_dir, kLogo + "snap " + plain + "\n" + kQuit).status, 0);
    for (const Case &c : cases) {
        const std::string dir = make_progdir("refused");
        fs::create_directories(dir + "/FOLDER.ZDB");
        th::write_file(dir + "/NOTES.ZDB", "Dear diary,\r\n");
        th::write_file(dir + "/EMPTY.ZDB", "");
        th::write_file(dir + "/COLLECTION.ZDB", fixture("COINS.ZDB"));
        th::write_file(dir + "/.HIDDEN.ZDB", fixture("COINS.ZDB"));
        const std::string told = snap_file(dir, "told.png"), after = snap_file(dir, "after.png");
        const auto r = run_with(
            dir, c.argument, kLogo + "snap " + told + "\nkey Enter\nsnap " + after + "\n" + kQuit);
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        const th::Snapshot s = snapshot(told);
        EXPECT_TRUE(th::text_shown(s, 320 - 4 * static_cast<int>(c.told.size()), 160, c.told, 0))
            << c.what << ": " << th::read_text(s, 124, 160, 49, 0);
        EXPECT_EQ(th::read_file(after), th::read_file(plain)) << c.what;
    }
}

// arrange's own forms of the collection routines: its data-file reader and
// writer in the current directory, and the type-list and type-file writers
// with their exit messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "arrange/type_files.h"
#include "collection/arrange_data_file.h"
#include "collection/arrange_support_files.h"
#include "collection/record_store.h"
#include "platform/dos.h"
#include "platform/platform.h"
#include "scroll/listbox.h"
#include "support/harness.h"

using namespace arrange;

namespace fs = std::filesystem;
using th::dos;

namespace {

// Puts the process-wide state the tests share into a known condition. The headless setting goes
// into the environment before platform_init runs, and the DOS layer is then pointed at a new
// scratch directory, so plain file names in a test refer to files there.
std::string fresh_dir() {
    setenv("HOARDIX_VIDEO", "headless", 1);
    platform_init("test_collection");
    std::string dir = th::scratch_dir("arr");
    dos_init(dir, "", "");
    allocate_record_store();
    // letterlist is a global that outlives a test, so letters read by an earlier test in the same
    // process would otherwise still be in it.
    std::memset(letterlist, 0, sizeof letterlist);
    return dir;
}

// Runs what in a child whose standard output goes to a file, and expects the
// exit status and exactly that output.
#define EXPECT_EXIT_PRINTS(what, status, text)                                                     \
    do {                                                                                           \
        const std::string out_path = th::scratch_dir("out") + "/stdout.txt";                       \
        EXPECT_EXIT(                                                                               \
            {                                                                                      \
                if (!std::freopen(out_path.c_str(), "w", stdout))                                  \
                    std::_Exit(99);                                                                \
                what;                                                                              \
            },                                                                                     \
            ::testing::ExitedWithCode(status), "");                                                \
        EXPECT_EQ(th::read_file(out_path), std::string(text));                                     \
    } while (0)

} // namespace

TEST(ArrangeDataFile, ReadsAndWritesTheNamedFileOfTheCurrentDirectory) {
    const std::string dir = fresh_dir();
    th::copy_fixture("collection/penny", dir);
    const std::string original = th::read_file(dir + "/PENNY.ZDB");
    // The fixture's file is spelled PENNY.ZDB, so the load has to find it whatever the case of the
    // name.
    std::strcpy(filename, "penny.zdb");
    load_data_file();
    // Record 0 is filled while filecount is 0, so filecount cannot be read as a plain count of the
    // records.
    EXPECT_EQ(filecount, 0);
    EXPECT_STREQ(type[0], "Penny");
    EXPECT_EQ(save_data_file(filename), 1);
    EXPECT_EQ(th::read_file(dir + "/PENNY.ZDB"), original);
    // Saving under the lower-case name must not leave a second file beside the first. Where the
    // file system ignores case both names exist but are the same file, which passes; equivalence
    // is asked only once both are found.
    EXPECT_FALSE(th::file_exists(dir + "/penny.zdb") && th::file_exists(dir + "/PENNY.ZDB") &&
                 !fs::equivalent(dir + "/penny.zdb", dir + "/PENNY.ZDB"));
    // A file that cannot be written back: 0 and no message, the old file kept.
    chmod((dir + "/PENNY.ZDB").c_str(), 0444);
    EXPECT_EQ(save_data_file("PENNY.ZDB"), 0);
    // A name leading out of the current directory gives the same 0.
    EXPECT_EQ(save_data_file("../PENNY.ZDB"), 0);
    EXPECT_EQ(th::read_file(dir + "/PENNY.ZDB"), original);
}

// The load ends the process, so it runs in a child that starts with the filename set here.
TEST(ArrangeDataFile, AFileThatCannotBeOpenedEndsTheProgram) {
    fresh_dir();
    std::strcpy(filename, "GONE.ZDB");
    EXPECT_EXIT_PRINTS(load_data_file(), 1, "...Filename Error!\n\n");
}

// Follows a new type through the order the routines need: read the list, choose a letter, append
// it, write the list, then write the type's two files from the shared globals.
TEST(ArrangeTypes, ANewTypeJoinsTheTypeList) {
    const std::string dir = fresh_dir();
    th::write_file(dir + "/support.000", dos("abd\n"));
    getsuppletters();
    // The letters stay in memory as they were read; capitals appear in the list written below.
    EXPECT_STREQ(letterlist, "abd");
    AssignNewLetter();
    // The first free letter is taken, not the one after the last: a and b are used in either case,
    // c is free, so the result is C although d is taken.
    EXPECT_EQ(newletter, 'C');
    // The new letter goes to the end, giving ABDC, not into alphabetical place.
    append_newletter();
    writesuppletters();
    // The existing spelling of the file is the one replaced.
    EXPECT_EQ(th::read_file(dir + "/support.000"), dos("ABDC\n"));
    EXPECT_FALSE(th::file_exists(dir + "/SUPPORT.000") &&
                 !fs::equivalent(dir + "/SUPPORT.000", dir + "/support.000"));

    std::strcpy(dbtype, "Default");
    for (int k = 0; k < 13; ++k)
        std::strcpy(list1[k], "Default");
    // Another spelling of the name SaveField is given; its old contents must be replaced.
    th::write_file(dir + "/FIELDS.00C", "old");
    SaveField("Fields.00C");
    std::string expected = "To Edit Field4 or Condition Press F1\n[ Field 4 ]\n";
    // Fourteen lines: the type name from dbtype, then the 13 labels from list1.
    for (int k = 0; k < 14; ++k)
        expected += "Default\n";
    EXPECT_EQ(th::read_file(dir + "/FIELDS.00C"), dos(expected));

    // listboxlen is the index of the last entry, so 2 stands for three entries and the file starts
    // with 3. list1 also held the labels, so SaveField has to come before this refill; the
    // leftover entries from index 3 on must not be written.
    listboxlen = 2;
    for (int k = 0; k < 3; ++k)
        std::strcpy(list1[k], "default");
    SaveSupports("support.00C");
    EXPECT_EQ(th::read_file(dir + "/support.00C"), dos("3\ndefault\ndefault\ndefault\n"));
}

TEST(ArrangeTypes, FilesThatCannotBeUsedEndTheProgram) {
    const std::string dir = fresh_dir();
    EXPECT_EXIT_PRINTS(getsuppletters(), 1, "SUPPORT.000 File is Missing. Cannot read..\n");

    th::write_file(dir + "/SUPPORT.000", dos("ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"));
    // Run in the parent so that the child below inherits a letterlist with all 26 letters taken.
    getsuppletters();
    EXPECT_EXIT_PRINTS(AssignNewLetter(), 2,
                       "You already have the Maximum number of Collection Types\n"
                       "allowable for this directory or disk. Please make a new\n"
                       "directory for Hoardix! and copy the distribution disk\n"
                       "contents into it. (You may alternately run INSTALL to a new\n"
                       "subdirectory to do this.) You will then have 26 more types\n"
                       "to work with.\n");

    const std::string old_list = th::read_file(dir + "/SUPPORT.000");
    chmod((dir + "/SUPPORT.000").c_str(), 0444);
    EXPECT_EXIT_PRINTS(writesuppletters(), 1, "SUPPORT.000 File is Missing. Cannot Write..\n");
    EXPECT_EQ(th::read_file(dir + "/SUPPORT.000"), old_list);

    th::write_file(dir + "/FIELDS.00A", "old");
    chmod((dir + "/FIELDS.00A").c_str(), 0444);
    // The message repeats the name as passed, not the spelling on disk.
    EXPECT_EXIT_PRINTS(SaveField("Fields.00A"), 1, "Error writing support file Fields.00A\n");
    EXPECT_EQ(th::read_file(dir + "/FIELDS.00A"), "old");

    // A folder standing under the name, in another case, blocks the write without relying on file
    // permissions.
    fs::create_directory(dir + "/support.00A");
    EXPECT_EXIT_PRINTS(SaveSupports("SUPPORT.00A"), 1, "Error writing Pick List File...\n");
}

// What writing the store over a file risks, as arrange's sort and hoardix's
// saves see it: nothing for the file read and unchanged, or after their own
// write; a change or a replacement since, another file, a file read in part.
TEST(ArrangeDataFile, TheRiskOfWritingOverAFile) {
    const std::string dir = fresh_dir();
    // The type letter, then one record of 13 lines.
    const std::string one =
        dos("A\n" + std::string("Coin\nd\nm\nl\nc\n 1 \n 1 \n 1 \n 0 \n 1 \n 0 \n 0 \n 0 \n"));
    // The store takes 1999 records, so with 2000 the last one is left out and the file counts as
    // read in part.
    std::string long_file = dos("A\n");
    for (int i = 0; i < 2000; ++i)
        long_file += dos("Coin\nd\nm\nl\nc\n 1 \n 1 \n 1 \n 0 \n 1 \n 0 \n 0 \n 0 \n");
    // What happens to the file between loading it and asking about the risk.
    enum class Then { nothing, rewrite, replace, remove, own_save, other_name };
    const struct {
        const char *what;
        const std::string &file;
        Then then;
        ReplaceRisk risk;
    } cases[] = {
        {"unchanged", one, Then::nothing, ReplaceRisk::none},
        {"written in place since", one, Then::rewrite, ReplaceRisk::changed},
        {"replaced since", one, Then::replace, ReplaceRisk::changed},
        {"gone since", one, Then::remove, ReplaceRisk::none},
        {"saved by the program itself", one, Then::own_save, ReplaceRisk::none},
        {"another file", one, Then::other_name, ReplaceRisk::another_file},
        {"read in part", long_file, Then::nothing, ReplaceRisk::read_in_part},
    };
    // The cases share one directory and some remove or replace the file, so each round writes both
    // files and loads again.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        th::write_file(dir + "/COINS.ZDB", c.file);
        th::write_file(dir + "/OTHER.ZDB", one);
        std::strcpy(filename, "COINS.ZDB");
        load_data_file();
        const char *target = "COINS.ZDB";
        switch (c.then) {
        case Then::nothing:
            break;
        case Then::rewrite:
            th::write_file(dir + "/COINS.ZDB", one + dos("Dime\n"));
            break;
        case Then::replace:
            th::write_file(dir + "/NEW.TMP", one);
            // The bytes are the same as those loaded, but the rename puts a different file under
            // the name, so equal contents do not make it unchanged.
            fs::rename(dir + "/NEW.TMP", dir + "/COINS.ZDB");
            break;
        case Then::remove:
            // With no file left there is nothing to lose, hence no risk.
            fs::remove(dir + "/COINS.ZDB");
            break;
        case Then::own_save:
            // The program's own write changes the file too, yet must not be taken for a change by
            // someone else.
            ASSERT_EQ(save_data_file("COINS.ZDB"), 1);
            break;
        case Then::other_name:
            // OTHER.ZDB holds the same bytes as the loaded file, so only its being another file
            // makes the difference.
            target = "OTHER.ZDB";
            break;
        }
        EXPECT_EQ(replace_risk(target), c.risk);
    }
}

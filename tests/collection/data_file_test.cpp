// The collection data file of hoardix: its exact bytes, the reader's rules
// for line lengths, whitespace, short and broken files, the record limit,
// the backup copy, the data directory and saves that fail.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cfloat>
#include <cstring>
#include <filesystem>

#include "collection/hoardix_data_file.h"
#include "collection/record_store.h"
#include "collection_env.h"

using namespace hoardix;

namespace fs = std::filesystem;
using th::dos;

namespace {

using th::listing;

// Passes the length explicitly instead of relying on a terminating NUL. The return value is
// dropped, so callers judge a read by the store's globals alone.
void read_text(const std::string &text) {
    read_data_bytes(text.data(), text.size());
}

// The current directory as the DOS layer reports it. Tests compare it with maindir after loads and
// saves, failed ones included, because those must not leave the program in another directory.
std::string program_dir_now() {
    char buf[DIR_SIZE];
    dos_getcwd(buf, sizeof buf);
    return buf;
}

} // namespace

TEST(DataFile, PennyRoundTripsByteForByte) {
    const std::string dir = ct::fresh_program_dir();
    th::copy_fixture("collection/penny", dir);
    const std::string original = th::read_file(dir + "/PENNY.ZDB");
    // fresh_program_dir has already set the letter to "A", so it is changed here; the "A" expected
    // after the load can then only come from the file's first line.
    suppletter[0] = 'Z';
    ASSERT_EQ(load_data_file("PENNY.ZDB"), 1);
    EXPECT_STREQ(suppletter, "A");
    // filecount is the index of the last record, not the number of records: one record gives 0.
    EXPECT_EQ(filecount, 0);
    EXPECT_STREQ(type[0], "Penny");
    EXPECT_STREQ(desc[0], "Indian Head");
    EXPECT_STREQ(mfg[0], "Mint");
    EXPECT_STREQ(loc[0], "Box 3");
    EXPECT_STREQ(comment[0], "");
    EXPECT_EQ(mfgyear[0], 1901);
    EXPECT_EQ(period[0], 2);
    EXPECT_EQ(date[0], 1985);
    EXPECT_EQ(pct_org[0], 0.0f);
    EXPECT_EQ(cond[0], 4);
    EXPECT_EQ(stock[0], 1.0f);
    EXPECT_EQ(price[0], 2.5f);
    EXPECT_EQ(value[0], 4.0f);
    // The first save creates a file and the second replaces the one that was loaded. Both must
    // give the fixture's exact bytes, so nothing may be lost or reformatted between reading and
    // writing.
    ASSERT_EQ(save_data_file("COPY.ZDB"), 1);
    EXPECT_EQ(th::read_file(dir + "/COPY.ZDB"), original);
    ASSERT_EQ(save_data_file("PENNY.ZDB"), 1);
    EXPECT_EQ(th::read_file(dir + "/PENNY.ZDB"), original);
    EXPECT_EQ(program_dir_now(), std::string(maindir));
}

TEST(DataFile, NumbersAreWrittenWithTheirSignsAndSixDecimals) {
    ct::fresh_program_dir();
    // The initialiser follows the order of Rec, where cond (5) stands before pct_org (-12). The
    // file has them the other way round, so " -12.000000 " comes before " 5 " in the expected
    // text. The fractions are exact in a float, which keeps the six decimals free of rounding.
    ct::put_record(0,
                   {"Token", "Brass", "", "", "worn", -44, 12, 2001, 5, -12, 0.125f, 1e6f, -0.5f});
    filecount = 0;
    EXPECT_EQ(data_file_bytes(),
              dos("A\nToken\nBrass\n\n\nworn\n -44 \n 12 \n 2001 \n -12.000000 \n"
                  " 5 \n 0.125000 \n 1000000.000000 \n -0.500000 \n"));
}

TEST(DataFile, RecordsWithAShortTypeAreLeftOut) {
    ct::fresh_program_dir();
    // The three middle types have fewer than two characters, which marks their slots as not
    // present. "Coin" and "Stamp" are the two that must survive.
    const char *types[] = {"Coin", "-", "X", "", "Stamp"};
    for (int s = 0; s < 5; ++s)
        ct::put_record(s, {types[s], "d"});
    // Set by hand, because filling the slots through put_record is not relied on to move it; 4 is
    // the last of the five slots.
    filecount = 4;
    const std::string bytes = data_file_bytes();
    read_text(bytes);
    // Two records remain, so the last index is 1, and "Stamp" has moved from slot 4 to slot 1: a
    // save and a load close the gaps.
    EXPECT_EQ(filecount, 1);
    EXPECT_STREQ(type[0], "Coin");
    EXPECT_STREQ(type[1], "Stamp");

    // A store without any present record is the letter line alone, and that
    // reads back as one blank record.
    erase_data_file(0);
    filecount = 0;
    EXPECT_EQ(data_file_bytes(), "A\r\n");
    // Puts a present record into slot 0 first, so that the "-" and the period of 1 below show that
    // the read blanked the slot and did not just leave it alone.
    ct::put_record(0, {"Coin"});
    read_text("A\r\n");
    EXPECT_EQ(filecount, 0);
    EXPECT_STREQ(type[0], "-");
    EXPECT_EQ(period[0], 1);
}

// Offers 2000 records, R0 to R1999, one more than is accepted. Slots 0 to 1998 are filled and
// R1999 is dropped without making the read fail. The text has bare "\n" line ends, which the
// reader takes as well.
TEST(DataFile, AtMost1999RecordsAreRead) {
    ct::fresh_program_dir();
    std::string text = "A\n";
    for (int r = 0; r < 2000; ++r)
        text += ct::record_lines(("R" + std::to_string(r)).c_str());
    // A marker in the slot after the last one that may be filled; if the limit were off by one,
    // R1999 would overwrite it.
    ct::put_text(type[1999], TEXT_FIELD_SIZE, "untouched");
    // The result here is the number of records, 1999, while filecount is the last index, 1998.
    EXPECT_EQ(read_data_bytes(text.data(), text.size()), 1999);
    EXPECT_EQ(filecount, 1998);
    EXPECT_STREQ(type[1998], "R1998");
    EXPECT_STREQ(type[1999], "untouched");
}

TEST(DataFile, LongTextLinesAreSplitIntoTheNextField) {
    ct::fresh_program_dir();
    const std::string t21(21, 't'), t22(22, 't'), t23(23, 't');
    const std::string c58(58, 'c'), c59(59, 'c'), c60(60, 'c');
    struct Case {
        std::string type_line, comment_line;
        std::string type, desc, comment;
        std::int16_t mfgyear;
    } cases[] = {
        // Up to 21 characters (comment 58) are read whole.
        {t21, c58, t21, "d", c58, 1901},
        // 22 characters fill the read, and the line end right after them
        // goes with them: the piece of a split line that a save wrote reads
        // back whole, and nothing moves.
        {t22, c58, t22, "d", c58, 1901},
        // A longer line is split: its rest is the description and every
        // later field moves down by one.
        {t23, c58, t22, "t", "l", 0},
        // A 59-character comment leaves only its line end, which the number
        // read skips: nothing moves.
        {t21, c59, t21, "d", c59, 1901},
        // One more and the rest meets the number read, which stops there.
        {t21, c60, t21, "d", c59, 0},
    };
    for (const Case &c : cases) {
        // Both lengths are traced because neither identifies a case alone: three cases share the
        // 21-character type and three the 58-character comment.
        SCOPED_TRACE(c.type_line.size());
        SCOPED_TRACE(c.comment_line.size());
        // With the 23-character type the pieces fall like this: 22 characters to the type, "t" to
        // desc, "d" to mfg, "m" to loc and "l" to comment. The number read then meets the 58
        // letters of the real comment and stops, which leaves mfgyear at 0.
        const std::string text = dos("A\n" + c.type_line + "\nd\nm\nl\n" + c.comment_line +
                                     "\n 1901 \n 2 \n 1985 \n 0.0 \n 4 \n 1.0 \n 2.5 \n 4.0 \n");
        read_text(text);
        EXPECT_EQ(std::string(type[0]), c.type);
        EXPECT_EQ(std::string(desc[0]), c.desc);
        EXPECT_EQ(std::string(comment[0]), c.comment);
        EXPECT_EQ(mfgyear[0], c.mfgyear);
    }
}

TEST(DataFile, WhitespaceAroundNumbersAndBeforeLaterRecordsIsSkipped) {
    ct::fresh_program_dir();
    const std::string text =
        dos("A\n  Penny\nd\nm\nl\nc\n1901\n\t 2\t\n   1985\n0\n4\n1\n2.5\n4\n"
            "\n\n  Coin\nd2\nm2\nl2\nc2\n 1 \n 2 \n 3 \n 4 \n 5 \n 6 \n 7 \n 8 \n"
            "\t\tStamp\nd3\nm3\nl3\nc3\n 1 \n 2 \n 3 \n 4 \n 5 \n 6 \n 7 \n 8 \n");
    read_text(text);
    EXPECT_EQ(filecount, 2);
    // The first record's type follows the letter line, which is read as a
    // line: its spaces stay.
    EXPECT_STREQ(type[0], "  Penny");
    EXPECT_EQ(mfgyear[0], 1901);
    EXPECT_EQ(period[0], 2);
    EXPECT_EQ(date[0], 1985);
    EXPECT_EQ(price[0], 2.5f);
    // The whitespace skip after the last number of a record also takes the blank lines and the
    // indentation of the next type, so "  Coin" arrives as "Coin", unlike the first record's type.
    EXPECT_STREQ(type[1], "Coin");
    EXPECT_STREQ(comment[1], "c2");
    // The eighth and last number of the record. The numbers come in the order mfgyear, period,
    // date, pct_org, cond, stock, price, value.
    EXPECT_EQ(value[1], 8.0f);
    EXPECT_STREQ(type[2], "Stamp");
}

TEST(DataFile, WhatIsNotReadTakesTheBlankRecordsValues) {
    ct::fresh_program_dir();
    struct Case {
        const char *what;
        std::string text;
        int filecount;
        const char *type0;
        std::int16_t mfgyear0, period0, cond0;
        float value0;
    } cases[] = {
        {"cut after the type line", "A\nPenny\n", 0, "Penny", 0, 1, 1, 0},
        {"cut inside the numbers", "A\nPenny\nd\nm\nl\nc\n 1901 \n 7 \n", 0, "Penny", 1901, 7, 1,
         0},
        {"cut in the second record", "A\n" + ct::record_lines("Coin") + "Dime\nd\n", 1, "Coin", 1,
         1, 1, 0},
        {"a number that does not parse", "A\nPenny\nd\nm\nl\nc\n 19x1 \n 7 \n", 1, "Penny", 19, 1,
         1, 0},
        {"a number line of letters", "A\nPenny\nd\nm\nl\nc\nnone\n", 1, "Penny", 0, 1, 1, 0},
        {"no line end anywhere", "A", 0, "-", 0, 1, 1, 0},
        {"an empty file", "", 0, "-", 0, 1, 1, 0},
    };
    // Three slots are filled with old text and fives before each case, so a field the reader
    // neither read nor blanked would show up as "Old" or 5 instead of the blank record's value.
    // For " 19x1 " the year keeps the 19 read before the "x", and the period falls back to 1, not
    // to the 7 on the next line.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int s = 0; s < 3; ++s)
            ct::put_record(s, {"Old", "old", "old", "old", "old", 5, 5, 5, 5, 5, 5, 5, 5});
        read_text(dos(c.text));
        EXPECT_EQ(filecount, c.filecount);
        EXPECT_STREQ(type[0], c.type0);
        EXPECT_EQ(mfgyear[0], c.mfgyear0);
        EXPECT_EQ(period[0], c.period0);
        EXPECT_EQ(cond[0], c.cond0);
        EXPECT_EQ(value[0], c.value0);
        EXPECT_EQ(price[0], 0.0f);
    }
    // The broken record still counts; what follows the bad text is read as
    // the next record.
    read_text(dos("A\nPenny\nd\nm\nl\nc\n 19x1 \n 7 \n"));
    // The number read stopped at the "x", so the next record begins in the middle of that line.
    // Both pieces are read as text lines and keep their blanks.
    EXPECT_STREQ(type[1], "x1 ");
    EXPECT_STREQ(desc[1], " 7 ");
}

TEST(DataFile, NumbersAreHeldWithinTheirTypes) {
    ct::fresh_program_dir();
    // Each number tests one edge: 70000 keeps its low 16 bits (4464), -32768 is the lowest value
    // that fits, 1e50 fits a double but not a float, -1e999 fits neither, and 1e-60 is too small
    // for a float and becomes 0.
    read_text(dos("A\nPenny\nd\nm\nl\nc\n 70000 \n -32768 \n +12 \n 1e50 \n 4 \n -1e999 \n 1e-60 \n"
                  " .5e1 \n"));
    EXPECT_EQ(mfgyear[0], static_cast<std::int16_t>(70000 - 65536));
    EXPECT_EQ(period[0], -32768);
    EXPECT_EQ(date[0], 12);
    EXPECT_EQ(pct_org[0], FLT_MAX);
    EXPECT_EQ(stock[0], -FLT_MAX);
    EXPECT_EQ(price[0], 0.0f);
    EXPECT_EQ(value[0], 5.0f);
    // A plain number of 400 digits is beyond a double as well.
    read_text(dos("A\nPenny\nd\nm\nl\nc\n 1 \n 1 \n 1 \n -1" + std::string(400, '0') + " \n 4 \n"));
    EXPECT_EQ(pct_org[0], -FLT_MAX);
    // The field after the long number still reads as 4, so all its digits were consumed and the
    // reader stayed in step.
    EXPECT_EQ(cond[0], 4);
}

TEST(DataFile, TheLetterLine) {
    ct::fresh_program_dir();
    const struct {
        const char *line;
        const char *letter;
        const char *type0;
    } cases[] = {
        {"B\n", "B", "Coin"},
        {"BC\n", "BC", "Coin"},
        // Too long for the letter's buffer: its first character is the letter.
        {"BCDE\n", "B", "Coin"},
        // Longer than the read: the rest is the first record's type.
        {"BCDEFG\n", "B", "G"},
        {"\n", "", "Coin"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // The record follows each letter line directly, so type[0] shows how much of the line was
        // used up. For "BCDEFG" the read takes five characters and the "G" left over becomes the
        // type, which pushes "Coin" into the next field. An empty line gives an empty letter and
        // moves nothing.
        read_text(dos(std::string(c.line) + ct::record_lines("Coin")));
        EXPECT_STREQ(suppletter, c.letter);
        EXPECT_STREQ(type[0], c.type0);
    }
}

TEST(DataFile, BackupCopyWhenAutomaticBackupIsOn) {
    const std::string dir = ct::fresh_program_dir();
    const std::string text =
        dos("C\n" + ct::record_lines("Coin") + ct::record_lines("X") + ct::record_lines("Dime"));
    // The first pass runs with backup off and the second with it on. Removing the .BAK each time
    // keeps one pass from being judged by a file left from another run of the loop.
    for (int on = 0; on <= 1; ++on) {
        SCOPED_TRACE(on);
        fs::remove(dir + "/COINS.BAK");
        th::write_file(dir + "/COINS.ZDB", text);
        autobackup = static_cast<std::uint8_t>(on);
        ASSERT_EQ(load_data_file("COINS.ZDB"), 1);
        EXPECT_EQ(th::file_exists(dir + "/COINS.BAK"), on == 1);
    }
    // The copy is the file as it is on disk, byte for byte: the record of
    // type "X", which the store leaves out, too.
    EXPECT_EQ(th::read_file(dir + "/COINS.BAK"), text);
    autobackup = 0;

    const struct {
        const char *name;
        const char *backup;
    } names[] = {{"COINS.ZDB", "COINS.BAK"},
                 {"A.ZDB", "A.BAK"},
                 {"ABCDEFGHIJKLMNO.ZDB", "ABCDEFGHIJKLM.BAK"},
                 {".ZDB", ""},
                 {"ZDB", ""}};
    // The part before the dot is cut to 13 characters: the 15 letters A to O end at M. A name with
    // nothing before the dot, or with no dot, has no backup name and gives an empty string.
    for (const auto &n : names)
        EXPECT_EQ(backup_name(n.name), n.backup) << n.name;
}

TEST(DataFile, NamesMatchTheFilesWhateverTheirCase) {
    const std::string dir = ct::fresh_program_dir();
    th::copy_fixture("collection/penny", dir);
    // The file on disk is now lower case while the calls below use two other spellings, which
    // tells a case-blind lookup from a plain open on a case-sensitive file system.
    fs::rename(dir + "/PENNY.ZDB", dir + "/penny.zdb");
    ASSERT_EQ(load_data_file("PENNY.ZDB"), 1);
    EXPECT_STREQ(type[0], "Penny");
    // Changes the record so that the saved bytes differ from the loaded ones; "Cent" in penny.zdb
    // then proves that this file was the one written.
    ct::put_text(type[0], TEXT_FIELD_SIZE, "Cent");
    ASSERT_EQ(save_data_file("Penny.Zdb"), 1);
    // The existing file is replaced, not joined by a second spelling.
    EXPECT_EQ(listing(dir), std::vector<std::string>{"penny.zdb"});
    EXPECT_NE(th::read_file(dir + "/penny.zdb").find("Cent\r\n"), std::string::npos);
    // A new file takes the spelling given.
    ASSERT_EQ(save_data_file("New.ZDB"), 1);
    EXPECT_TRUE(th::file_exists(dir + "/New.ZDB"));
}

// Each case puts an obstacle in place with before, tries the save, and clears it with after. The
// save must return 0 and leave the old contents. The 1500 records matter for the first case: the
// type lines alone take 6 bytes each, 9000 in all, well past the 4096-byte limit.
TEST(DataFile, AFailedSaveLeavesTheOldFileAsItWas) {
    const std::string dir = ct::fresh_program_dir();
    const std::string old_bytes = dos("A\n" + ct::record_lines("Old"));
    for (int r = 0; r < 1500; ++r)
        ct::put_record(r, {"Coin", "a long enough description"});
    filecount = 1499;

    const struct {
        const char *what;
        void (*before)(const std::string &path);
        void (*after)(const std::string &path);
    } cases[] = {
        {"the disk fills up half-way",
         [](const std::string &) {
             // Writing past the file size limit raises SIGXFSZ, which by default ends the process.
             // Once it is ignored, the write fails with an error that the save can report.
             signal(SIGXFSZ, SIG_IGN);
             rlimit limit{4096, RLIM_INFINITY};
             getrlimit(RLIMIT_FSIZE, &limit);
             // Only the soft limit is lowered. The hard limit read just before stays as it is,
             // because an unprivileged process could not raise it again afterwards.
             limit.rlim_cur = 4096;
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         [](const std::string &) {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = limit.rlim_max;
             setrlimit(RLIMIT_FSIZE, &limit);
             signal(SIGXFSZ, SIG_DFL);
         }},
        {"the old file is read-only", [](const std::string &p) { chmod(p.c_str(), 0444); },
         [](const std::string &p) { chmod(p.c_str(), 0644); }},
        {"the name is a directory",
         [](const std::string &p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         [](const std::string &p) {
             // fs::remove deletes a directory only when it is empty and throws otherwise, so
             // anything a save had put inside would fail the test here.
             fs::remove(p);
             th::write_file(p, dos("A\n" + ct::record_lines("Old")));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/OLD.ZDB";
        th::write_file(path, old_bytes);
        c.before(path);
        const std::int16_t written = save_data_file("OLD.ZDB");
        // The obstacle goes before anything is checked: the path must be a readable file again,
        // and the size limit must not touch what the test itself writes.
        c.after(path);
        EXPECT_EQ(written, 0);
        EXPECT_EQ(th::read_file(path), old_bytes);
        // Nor may the failed save add a second entry to the listing.
        EXPECT_EQ(listing(dir), std::vector<std::string>{"OLD.ZDB"});
        EXPECT_EQ(program_dir_now(), std::string(maindir));
    }
    // The same save goes through once nothing stands in its way, and keeps
    // the file's permissions.
    chmod((dir + "/OLD.ZDB").c_str(), 0640);
    ASSERT_EQ(save_data_file("OLD.ZDB"), 1);
    struct stat st {};
    stat((dir + "/OLD.ZDB").c_str(), &st);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    read_text(th::read_file(dir + "/OLD.ZDB"));
    EXPECT_EQ(filecount, 1499);
}

TEST(DataFile, AFileThatCannotBeReadLeavesTheStore) {
    const std::string dir = ct::fresh_program_dir();
    // A marker record: a load that blanked the store before finding out that it cannot read the
    // file would lose it.
    ct::put_record(0, {"Keep"});
    fs::create_directory(dir + "/DIR.ZDB");
    for (const char *name : {"MISSING.ZDB", "DIR.ZDB"}) {
        EXPECT_EQ(load_data_file(name), 0) << name;
        EXPECT_STREQ(suppletter, "A");
        EXPECT_STREQ(type[0], "Keep");
        EXPECT_EQ(program_dir_now(), std::string(maindir));
    }
}

TEST(DataFile, NamesReachingOutsideTheDataDirectoryAreRefused) {
    const std::string dir = ct::fresh_program_dir();
    fs::create_directory(dir + "/sub");
    // Makes "sub/PENNY.ZDB" a real, readable file, so the refusal to load it must come from the
    // name and not from a missing file.
    th::copy_fixture("collection/penny", dir + "/sub");
    ct::put_record(0, {"Coin"});
    // Covers both kinds of slash, a parent and an absolute path, a drive prefix, the empty name
    // and the two dot names. Both save and load must refuse each one.
    for (const char *name :
         {"sub/PENNY.ZDB", "../X.ZDB", "/tmp/X.ZDB", "sub\\X.ZDB", "C:X.ZDB", "", ".", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(save_data_file(name), 0);
        EXPECT_EQ(load_data_file(name), 0);
    }
    // Checked after all the names have been tried: no save created a file, neither here nor in the
    // subdirectory.
    EXPECT_EQ(listing(dir), std::vector<std::string>{"sub"});
    EXPECT_EQ(listing(dir + "/sub"), std::vector<std::string>{"PENNY.ZDB"});
    EXPECT_FALSE(th::file_exists("/tmp/X.ZDB"));
}

TEST(DataFile, DataFilesLiveInTheDataDirectory) {
    // The directory that plays drive A: must exist before fresh_program_dir hands it to dos_init.
    const std::string floppy = th::scratch_dir("floppy");
    const std::string dir = ct::fresh_program_dir(floppy);
    th::copy_fixture("collection/penny", floppy);
    // The data directory is held in two globals, the drive number (0 is A:) and the path; both are
    // set, and only after the set-up, which calls init_data_directories.
    altdisk = 0;
    std::strcpy(altdir, "A:\\");
    autobackup = 1;
    ASSERT_EQ(load_data_file("PENNY.ZDB"), 1);
    autobackup = 0;
    EXPECT_TRUE(th::file_exists(floppy + "/PENNY.BAK"));
    ASSERT_EQ(save_data_file("SAVED.ZDB"), 1);
    EXPECT_TRUE(th::file_exists(floppy + "/SAVED.ZDB"));
    // The loaded file, its backup and the new file are all on the floppy, so the program directory
    // stays empty, and the current drive and directory are back where they were.
    EXPECT_EQ(listing(dir), std::vector<std::string>{});
    EXPECT_EQ(dos_getdisk(), maindisk);
    EXPECT_EQ(program_dir_now(), std::string(maindir));

    // A drive without a disk: both operations fail, nothing is written.
    dos_init(dir, "", "");
    init_data_directories();
    altdisk = 0;
    std::strcpy(altdir, "A:\\");
    EXPECT_EQ(load_data_file("PENNY.ZDB"), 0);
    EXPECT_EQ(save_data_file("SAVED.ZDB"), 0);
    EXPECT_EQ(listing(dir), std::vector<std::string>{});
    EXPECT_EQ(dos_getdisk(), maindisk);
}

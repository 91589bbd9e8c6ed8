// hoardix-csv refusing what it cannot take: every problem is told with its
// row and column, and then nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "csv_fixture.h"

using namespace csvt;

namespace {

// Header row and one good record of the coin type, for the cases to spoil.
const std::string kHead = "Denomination,Description,Year Minted,Mint Mark,Price Paid,Grade\r\n";
// The six cells follow the six labels of kHead in order, so changing the columns of one means
// changing the other. A case that puts its own header before this row is meant to fail at that
// header.
const std::string kGood = "Penny,Wheat,1944,No Mark,1.5,Good\r\n";

// Returns the header and n good records, so record n stands in row n + 1. With n = 2000 the first
// record over the limit of 1999 is in row 2001, the row that its case expects.
std::string many_rows(int n) {
    std::string t = kHead;
    for (int i = 0; i < n; ++i)
        t += kGood;
    return t;
}

// A table for import with the message it must bring. An empty table stands for a folder named
// in.csv, not for an empty file. The text in told is searched for as it stands and may run over a
// line end, which is how the case with two problems in one row also fixes their order.
struct ImportCase {
    const char *name;
    std::string table;
    std::vector<std::string> options; // after IN.csv OUT.ZDB
    int status;
    std::string told; // a line of standard error, or part of one
};

} // namespace

TEST(CsvProblems, EachProblemOfATableIsToldWithItsRowAndColumnAndNothingIsWritten) {
    const std::vector<std::string> a = {"--type", "A"};
    // Rows and columns count from 1 and the header is row 1, so the first record is in row 2; with
    // --no-header it is in row 1. Where two problems share a row, the year in column 3 is told
    // before the short first field in column 1, so problems are not sorted by column.
    const std::vector<ImportCase> cases = {
        {"unknown spelling", kHead + "Penny,Wheat,1944,Z - Nowhere,1.5,Good\r\n", a, 1,
         "in.csv: row 2, column 4 (Mint Mark): unknown spelling \"Z - Nowhere\"; the pick list "
         "holds No Mark, D - Branch Mint, S - West Mint"},
        {"spelling number past the list", kHead + "Penny,Wheat,1944,9,1.5,Good\r\n", a, 1,
         "in.csv: row 2, column 4 (Mint Mark): unknown spelling \"9\""},
        {"a letter code page 850 cannot hold", kHead + "Penny,Wheat \xE2\x82\xAC,1944,,1.5,\r\n", a,
         1,
         "in.csv: row 2, column 2 (Description): the letter \"\xE2\x82\xAC\" (U+20AC) has no "
         "place in code page 850"},
        {"no UTF-8 where UTF-8 is given",
         kHead + "Penny,Caf\xE9,1944,,,\r\n",
         {"--type", "A", "--encoding", "utf-8"},
         1,
         "in.csv: row 2, column 2 (Description): the text is not UTF-8"},
        {"a year that does not parse", kHead + "Penny,Wheat,19x4,,,\r\n", a, 1,
         "in.csv: row 2, column 3 (Year Minted): \"19x4\" is not a whole number"},
        {"a year outside 16 bits", kHead + "Penny,Wheat,40000,,,\r\n", a, 1,
         "in.csv: row 2, column 3 (Year Minted): \"40000\" lies outside -32768 to 32767"},
        {"an amount with a decimal comma", kHead + "Penny,Wheat,1944,,\"1,5\",\r\n", a, 1,
         "in.csv: row 2, column 5 (Price Paid): \"1,5\" is not a number in plain decimals"},
        {"an amount with a currency", kHead + "Penny,Wheat,1944,,$2,\r\n", a, 1,
         "in.csv: row 2, column 5 (Price Paid): \"$2\" is not a number in plain decimals"},
        {"unknown condition", kHead + "Penny,Wheat,1944,,,Mint State\r\n", a, 1,
         "in.csv: row 2, column 6 (Grade): unknown condition \"Mint State\""},
        {"a line break inside a field", kHead + "Penny,\"Wheat\r\nEars\",1944,,,\r\n", a, 1,
         "in.csv: row 2, column 2 (Description): a line break inside a field"},
        {"a control character", kHead + "Penny,\"Wheat\tEars\",1944,,,\r\n", a, 1,
         "in.csv: row 2, column 2 (Description): a control character (U+0009)"},
        {"more than 1999 rows", many_rows(2000), a, 1,
         "in.csv: row 2001: more than 1999 records: a collection holds at most 1999"},
        {"the first field too short", kHead + kGood + "P,Wheat,1944,,,\r\n", a, 1,
         "in.csv: row 3, column 1 (Denomination): the first field needs at least two "
         "characters"},
        {"a label of no field", "Denomination,Weight\r\n" + kGood, a, 1,
         "in.csv: row 1, column 2 (Weight): \"Weight\" is not one of the type's labels A "
         "(Denomination, Description,"},
        {"cells separated by semicolons where commas are given",
         "Denomination;Description\r\nPenny;Wheat\r\n",
         {"--type", "A", "--separator", "comma"},
         1,
         "(Denomination;Description): \"Denomination;Description\" is not one of the type's "
         "labels A (Denomination, Description, Year Minted, Mint Mark, Country, Silver Pct., "
         "Grade, Year Bought, Price Paid, Current Value, Location, Quantity, Comment), or it "
         "stands twice; the cells seem to be separated by another character: give --separator "
         "semicolon"},
        {"a folder for a table", "", a, 1, "cannot read in.csv: it is a folder"},
        {"a label twice", "Denomination,Grade,grade\r\n" + kGood, a, 1,
         "in.csv: row 1, column 3 (grade): \"grade\" is not one of the type's labels"},
        {"no column of the first field", "Description,Grade\r\nWheat,Good\r\n", a, 1,
         "in.csv: row 1: no column is labelled \"Denomination\", the field that every record "
         "needs"},
        {"a value past the labelled columns", kHead + "Penny,Wheat,1944,,,,extra\r\n", a, 1,
         "in.csv: row 2, column 7: a value in a column without a label"},
        {"a value past the thirteenth column",
         "Penny,,,,,,,,,,,,,x\r\n",
         {"--type", "A", "--no-header"},
         1,
         "in.csv: row 1, column 14: a value past the thirteenth column"},
        {"a stray quote", kHead + "Penny,Wh\"eat,1944,,,\r\n", a, 1,
         "in.csv: row 2, column 2: a double quote out of place"},
        {"a table ending inside quotes", kHead + "Penny,\"Wheat,1944,,,\r\n", a, 1,
         "in.csv: row 2, column 2: the table ends inside a field that opens with a double "
         "quote"},
        {"unknown type letter",
         kHead + kGood,
         {"--type", "Q"},
         1,
         "unknown type letter \"Q\": the types here are A (Coins), B (Stamps), C (Trading "
         "Cards), D (Books)"},
        {"two letters", kHead + kGood, {"--type", "AB"}, 1, "unknown type letter \"AB\""},
        {"no letter", kHead + kGood, {"--type", "1"}, 1, "unknown type letter \"1\""},
        {"two problems in one row", kHead + "P,Wheat,x,,,\r\n", a, 1,
         "in.csv: row 2, column 3 (Year Minted): \"x\" is not a whole number\n"
         "hoardix-csv: in.csv: row 2, column 1 (Denomination): the first field needs"},
        {"the count of problems", kHead + "P,Wheat,x,,,\r\n", a, 1,
         "hoardix-csv: 2 problems: nothing was written\n"},
        {"a dry run of a good table",
         kHead + kGood,
         {"--type", "A", "--dry-run"},
         0,
         "in.csv: 1 record of type A (Coins), no problem (nothing written: --dry-run)"},
    };
    for (const ImportCase &c : cases) {
        // The directory is set up anew for each case, so that a NEW.ZDB or an in.csv of one case
        // cannot decide the result of the next.
        const std::string dir = shipped_progdir();
        // An empty string makes in.csv a folder, which serves the case of a folder given for a
        // table. A case for a table of no bytes would need another mark.
        if (c.table.empty())
            std::filesystem::create_directory(dir + "/in.csv");
        else
            th::write_file(dir + "/in.csv", c.table);
        std::vector<std::string> args = {"import", "in.csv", "NEW.ZDB"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = csv(dir, args);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << c.name << "\n" << r.err;
        // This holds for the dry run that succeeds as well, so it is checked whatever the status.
        EXPECT_FALSE(std::filesystem::exists(dir + "/NEW.ZDB")) << c.name;
        // The good dry run says "nothing written: --dry-run", without "was", so the closing words
        // of a refusal are asked for only where the status is not 0.
        if (c.status != 0) {
            EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << c.name;
        }
    }
}

TEST(CsvProblems, AnExistingFileIsReplacedOnlyWithReplace) {
    // The steps below build on each other in this one directory: the import that succeeds replaces
    // COINS.ZDB, the later exports read that new collection, and in.csv turns from the table read
    // into the file to be replaced.
    const std::string dir = shipped_progdir();
    th::write_file(dir + "/in.csv", kHead + kGood);
    // COINS.ZDB exists, spelled in capitals; coins.zdb names it too.
    auto r = csv(dir, {"import", "in.csv", "coins.zdb", "--type", "A"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("coins.zdb exists: give --replace to replace it"), std::string::npos)
        << r.err;
    // A dry run must give the same answer as the real run would, so an existing target without
    // --replace fails here too. The comparison below then covers both refused runs.
    r = csv(dir, {"import", "in.csv", "coins.zdb", "--type", "A", "--dry-run"});
    EXPECT_EQ(r.status, 1) << "a dry run tells it too";
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), shipped("COINS.ZDB"));

    r = csv(dir, {"import", "in.csv", "coins.zdb", "--type", "A", "--replace"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The values come from kGood: the grade Good is stored as condition 3 and 1.5 as a float. The
    // mint mark No Mark is the first entry of the pick list, which is the default of Rec, so no
    // member is named for it.
    EXPECT_EQ(
        th::read_file(dir + "/COINS.ZDB"),
        zdb('A', {{.type = "Penny", .desc = "Wheat", .mfgyear = 1944, .cond = 3, .price = 1.5f}}));
    EXPECT_FALSE(std::filesystem::exists(dir + "/coins.zdb")) << "the file kept its name";

    // The same for a table.
    r = csv(dir, {"export", "COINS.ZDB", "in.csv"});
    EXPECT_EQ(r.status, 1);
    // The refused export must leave the table as it was written at the start, byte for byte,
    // before the next run is allowed to replace it.
    EXPECT_EQ(th::read_file(dir + "/in.csv"), kHead + kGood);
    r = csv(dir, {"export", "COINS.ZDB", "in.csv", "--replace"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::read_file(dir + "/in.csv").rfind(kCoinHeader, 0), 0u);
}

TEST(CsvProblems, AFailedWriteLeavesTheOldFileWhole) {
    const std::string dir = shipped_progdir();
    th::write_file(dir + "/in.csv", kHead + kGood);
    // HOARDIX_WRITE_FAULT is set for the command's run to make its write fail. Both faults run in
    // the same directory, which works because a failed run must leave COINS.ZDB as shipped; the
    // search below then finds leftovers of either run.
    for (const char *fault : {"full", "readonly"}) {
        const auto r = csv(dir, {"import", "in.csv", "COINS.ZDB", "--type", "A", "--replace"},
                           {{"HOARDIX_WRITE_FAULT", fault}});
        EXPECT_EQ(r.status, 1) << fault;
        EXPECT_NE(r.err.find("cannot write COINS.ZDB"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), shipped("COINS.ZDB")) << fault;
    }
    // A temporary file is recognised here by a leading dot in its name. If the program came to
    // name such files otherwise, this search would pass without finding them.
    std::vector<std::string> left;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string()[0] == '.')
            left.push_back(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << "no temporary file is left";
}

TEST(CsvProblems, ExportsThatCannotBeMade) {
    // An export that must stop before it gives a table. If file is not empty its text becomes
    // X.ZDB, and remove names a support file to delete from the prepared directory, with nullptr
    // for none. The 2000 default records are one more than the limit of 1999.
    struct Case {
        const char *name;
        std::string file;   // the collection file's contents ("" none)
        const char *remove; // a support file taken away
        std::vector<std::string> args;
        int status;
        const char *told;
    } cases[] = {
        {"no such file", "", nullptr, {"export", "NONE.ZDB"}, 1, "cannot read NONE.ZDB"},
        {"no type letter",
         "7\r\n",
         nullptr,
         {"export", "X.ZDB"},
         1,
         "X.ZDB does not start with a type letter A to Z"},
        {"no field-name file",
         "B\r\n",
         "FIELDS.00B",
         {"export", "X.ZDB"},
         1,
         "type B has no field-name file FIELDS.00B here: run hoardix-csv in the program "
         "directory"},
        {"no pick list",
         "B\r\n",
         "support.00B",
         {"export", "X.ZDB"},
         1,
         "type B has no pick list support.00B here"},
        {"too many records",
         zdb('A', std::vector<Rec>(2000)),
         nullptr,
         {"export", "X.ZDB"},
         1,
         "X.ZDB holds more than 1999 records, the most the programs read: nothing was "
         "exported"},
    };
    for (const Case &c : cases) {
        const std::string dir = shipped_progdir();
        if (!c.file.empty())
            th::write_file(dir + "/X.ZDB", c.file);
        if (c.remove)
            std::filesystem::remove(dir + "/" + c.remove);
        const auto r = csv(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << c.name << "\n" << r.err;
        // No output file is named in these cases, so the table would go to standard output. It
        // must be empty: the checks, the count of records included, have to be done before the
        // first row is written.
        EXPECT_TRUE(r.out.empty()) << c.name;
    }
}

TEST(CsvProblems, ValuesATableCannotShowAreWrittenAsNumbersWithANote) {
    // A spelling past the list, a spelling whose text an earlier entry has,
    // a grade outside 1 to 5.
    const std::string dir = shipped_progdir();
    // The first line gives the number of entries, and entries count from 1: Same is 1, same is 2,
    // Other is 3. Entries 1 and 2 differ only in capitals, and import takes a spelling in either,
    // so the text of entry 2 would be read back as 1.
    th::write_file(dir + "/support.00A", th::dos("3\nSame\nsame\nOther\n"));
    // The three records become rows 2, 3 and 4 below the header. The third sets only its grade, so
    // its mint mark is the default, entry 1, and is shown as Same.
    th::write_file(dir + "/X.ZDB", zdb('A', {{.period = 7}, {.period = 2}, {.cond = 9}}));
    const auto r = csv(dir, {"export", "X.ZDB"});
    // These are notes and not problems: the export still succeeds, and the number written keeps
    // the value that a text could not carry.
    ASSERT_EQ(r.status, 0) << r.err;
    // The leading line end ties the match to the start of a row. The cells are type, description,
    // year and then the mint mark in column 4, where the number stands in quotes like a text.
    EXPECT_NE(r.out.find("\r\n\"Coin\",\"\",0,\"7\",\"\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\r\n\"Coin\",\"\",0,\"2\",\"\""), std::string::npos) << r.out;
    // The match starts at the mint mark in column 4, so its fourth cell is the grade in column 7,
    // written as "9"; the 0 after it is the year bought.
    EXPECT_NE(r.out.find("\"Same\",\"\",0,\"9\",0"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("standard output: row 2, column 4 (Mint Mark): note: spelling number 7 "
                         "is not in the pick list: written as the number"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("row 3, column 4 (Mint Mark): note: spelling 2 \"same\" reads back as "
                         "an earlier entry of the same text: written as the number"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("row 4, column 7 (Grade): note: condition 9 is none of the five "
                         "grades"),
              std::string::npos)
        << r.err;
}

TEST(CsvProblems, LongTextsAreCutToTheFieldSizesWithANote) {
    const std::string dir = shipped_progdir();
    // Both texts are ten or fewer characters too long: 25 letters for a field of 20 and 60 for a
    // field of 50. Different letters show that each cell is cut by its own limit.
    th::write_file(dir + "/in.csv", "Denomination,Comment\r\n" + std::string(25, 'd') + "," +
                                        std::string(60, 'c') + "\r\n");
    const auto r = csv(dir, {"import", "in.csv", "NEW.ZDB", "--type", "A"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("in.csv: row 2, column 1 (Denomination): note: cut to 20 characters"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("in.csv: row 2, column 2 (Comment): note: cut to 50 characters"),
              std::string::npos)
        << r.err;
    // The start of each text is kept and the end dropped. Unlike a letter that has no place in the
    // code page, a text that is too long does not stop the import.
    EXPECT_EQ(th::read_file(dir + "/NEW.ZDB"),
              zdb('A', {{.type = std::string(20, 'd'), .comment = std::string(50, 'c')}}));
}

TEST(CsvProblems, CommandLinesThatCannotBeUsed) {
    // Too few or too many names, an option missing, unknown or without its value, an option of the
    // other command, a target with the wrong ending and an unknown command. The test makes no
    // in.csv, so the import lines must be refused from the command line alone, with status 2,
    // before the table is looked for.
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"export"},
        {"export", "A.ZDB", "b.csv", "c"},
        {"export", "COINS.ZDB", "--dry-run"},
        {"import", "in.csv", "NEW.ZDB"},
        {"import", "in.csv", "NEW.ZDB", "--type"},
        {"import", "in.csv", "NEW.TXT", "--type", "A"},
        {"import", "in.csv", "--type", "A"},
        {"import", "in.csv", "NEW.ZDB", "--type", "A", "--frobnicate"},
        {"sort", "COINS.ZDB"},
    };
    for (const auto &args : lines) {
        const std::string dir = shipped_progdir();
        const auto r = csv(dir, args);
        // The arguments are joined only to name the failing line in a message; for the empty
        // command line the text stays empty.
        std::string shown;
        for (const auto &a : args)
            shown += a + " ";
        EXPECT_EQ(r.status, 2) << shown << "\n" << r.err;
        EXPECT_NE(r.err.find("Usage: hoardix-csv export NAME.ZDB [OUT.csv]"), std::string::npos)
            << shown;
    }
}

TEST(CsvProblems, HelpTellsWhereTheTypesAreRead) {
    // Help is asked for in a scratch directory and not in a program directory, so it must not
    // depend on the type files. It goes to standard output with status 0, while the usage shown
    // after a wrong command line goes to standard error.
    const auto r = csv(th::scratch_dir(), {"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("hoardix-csv import IN.csv NAME.ZDB --type LETTER [--no-header] "
                         "[--dry-run] [--replace]"),
              std::string::npos);
    EXPECT_NE(r.out.find("are read from the current directory"), std::string::npos) << r.out;
}

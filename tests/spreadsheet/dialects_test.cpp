// Tables of other countries and programs: a semicolon or a tab between the
// cells, a decimal comma, UTF-16 with its byte-order mark, Windows-1252 and
// Latin-1, found by themselves or named on the command line, both ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "csv_fixture.h"

using namespace csvt;

namespace {

// Gives the table's bytes with the low byte first. The cases put the mark FF FE in front
// themselves, so a table can also be built without one.
std::string utf16le(const std::string &utf8) {
    return recoded(utf8, "UTF-8", "UTF-16LE");
}
std::string utf16be(const std::string &utf8) {
    return recoded(utf8, "UTF-8", "UTF-16BE");
}

// One table and what importing it must give. An empty records list means that the import must
// fail, so a case cannot ask for a successful import that yields no records.
struct ImportCase {
    const char *name;
    std::string table;
    std::vector<std::string> options; // after IN.csv NEW.ZDB --type A
    std::vector<Rec> records;         // what NEW.ZDB holds (none: nothing written)
    std::string told;                 // part of standard error ("" nothing to look for)
};

// Imports each table into a program directory of its own, so that a NEW.ZDB found there can only
// come from that case. The outcome to expect is chosen by whether the case lists records.
void run_import_cases(const std::vector<ImportCase> &cases) {
    for (const ImportCase &c : cases) {
        const std::string dir = shipped_progdir();
        th::write_file(dir + "/in.csv", c.table);
        std::vector<std::string> args = {"import", "in.csv", "NEW.ZDB", "--type", "A"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = csv(dir, args);
        // A refused table must end with status 1, leave no data file behind and say so on standard
        // error. The three are checked separately, because a command could report the failure and
        // still have left a partly written file.
        if (c.records.empty()) {
            EXPECT_EQ(r.status, 1) << c.name << "\n" << r.err;
            EXPECT_FALSE(std::filesystem::exists(dir + "/NEW.ZDB")) << c.name;
            EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
            // The whole file is compared byte for byte, so columns the table does not have must
            // come out as the defaults of Rec, such as period 1 and cond 1, and not merely the
            // cells given.
            EXPECT_EQ(th::read_file(dir + "/NEW.ZDB"), zdb('A', c.records)) << c.name << "\n"
                                                                            << r.err;
        }
        // This runs for both outcomes, so a successful import can be checked for a note as well.
        // An empty told is found at position 0 and so always passes.
        EXPECT_NE(r.err.find(c.told), std::string::npos) << c.name << "\n" << r.err;
    }
}

} // namespace

// Checks what import works out from the table alone and what it has to be told. A decimal comma is
// understood unasked between semicolons or tabs, where 1234,25 becomes 1234.25, and a decimal
// point still works there. Between commas the cell must be quoted and --decimal-comma given.
// Without a header the cells follow the type's own column order, so the third cell, 1901, is the
// year minted.
TEST(CsvDialects, TablesOfOtherCountriesAndProgramsImport) {
    // One text in three spellings: é is C3 A9 in UTF-8, 82 in code page 850 and E9 in
    // Windows-1252. Whatever the table's character set, the record must hold the code page 850
    // bytes. The Windows-1252 spelling also serves the Latin-1 case, since these four letters have
    // the same bytes in both.
    const std::string cafe = "Caf\xC3\xA9 \xC3\x96l \xC3\x9F \xC2\xA3"; // é Ö ß £ in UTF-8
    const std::string cafe_850 = "Caf\x82 \x99l \xE1 \x9C";             // the same in code page 850
    const std::string cafe_1252 = "Caf\xE9 \xD6l \xDF \xA3";            // and in Windows-1252
    const std::string two = "Denomination,Description\r\nPenny," + cafe + "\r\n";
    // The mark inside "Wheat" is written as two adjacent literals because a hex escape takes in
    // every hex digit that follows: without the break, the "ea" of "eat" would become part of
    // \xBF.
    const std::vector<ImportCase> cases = {
        {"semicolons, decimal commas, a quoted semicolon",
         "Denomination;Description;Price Paid;Current Value;Grade\r\n"
         "Penny;\"Wheat; rare\";1,5;1234,25;Good\r\n",
         {},
         {{.type = "Penny", .desc = "Wheat; rare", .cond = 3, .price = 1.5f, .value = 1234.25f}},
         ""},
        {"semicolons with decimal points",
         "Denomination;Price Paid\r\nPenny;2.5\r\n",
         {},
         {{.type = "Penny", .price = 2.5f}},
         ""},
        {"tabs, a comma inside a cell and decimal commas",
         "Denomination\tDescription\tPrice Paid\r\nPenny\tWheat, rare\t2,5\r\n",
         {},
         {{.type = "Penny", .desc = "Wheat, rare", .price = 2.5f}},
         ""},
        {"UTF-16, little end first, with its mark",
         "\xFF\xFE" + utf16le(two),
         {},
         {{.type = "Penny", .desc = cafe_850}},
         ""},
        {"UTF-16, big end first, with its mark",
         "\xFE\xFF" + utf16be(two),
         {},
         {{.type = "Penny", .desc = cafe_850}},
         ""},
        {"UTF-16 with a mark inside too, as a program that converts in pieces writes it",
         "\xFF\xFE" + utf16le("Denomination,Description\r\nPenny,Wh\xEF\xBB\xBF"
                              "eat\r\n"),
         {},
         {{.type = "Penny", .desc = "Wheat"}},
         ""},
        {"UTF-16 without a mark, named",
         utf16be(two),
         {"--encoding", "UTF-16BE"},
         {{.type = "Penny", .desc = cafe_850}},
         ""},
        {"Windows-1252 found",
         "Denomination;Description\r\nPenny;" + cafe_1252 + "\r\n",
         {},
         {{.type = "Penny", .desc = cafe_850}},
         "hoardix-csv: in.csv: note: the table is not UTF-8 (the byte 0xE9 on line 2): read as "
         "Windows-1252 (give --encoding latin-1 or another if it is not)"},
        {"Latin-1 named",
         "Denomination,Description\r\nPenny," + cafe_1252 + "\r\n",
         {"--encoding", "latin-1"},
         {{.type = "Penny", .desc = cafe_850}},
         ""},
        {"UTF-8 with its mark, semicolons",
         "\xEF\xBB\xBF"
         "Denomination;Description\r\nPenny;" +
             cafe + "\r\n",
         {},
         {{.type = "Penny", .desc = cafe_850}},
         ""},
        {"a tab named where commas stand more often",
         "Penny\tA, B, C\r\n",
         {"--no-header", "--separator", "tab"},
         {{.type = "Penny", .desc = "A, B, C"}},
         ""},
        {"the separator of a table without header from its first row",
         "Penny;Indian Head, rare;1901\r\n",
         {"--no-header"},
         {{.type = "Penny", .desc = "Indian Head, rare", .mfgyear = 1901}},
         ""},
        {"a decimal comma named in a table of commas",
         "Denomination,Price Paid\r\nPenny,\"1,5\"\r\n",
         {"--decimal-comma"},
         {{.type = "Penny", .price = 1.5f}},
         ""},
        {"the separator given as its sign",
         "Denomination;Price Paid\r\nPenny;1,5\r\n",
         {"--separator=;", "--encoding=utf-8"},
         {{.type = "Penny", .price = 1.5f}},
         ""},
    };
    run_import_cases(cases);
}

// Each case leaves its records empty, so the runner expects a failure and no data file. The
// messages give two kinds of place: a line where the bytes cannot be decoded, and a row and column
// where the text was decoded but a cell cannot be used.
TEST(CsvDialects, BytesOfNoOneCharacterSetAreToldAndNothingIsWritten) {
    const std::vector<ImportCase> cases = {
        {"UTF-8 letters and then a byte that is not",
         "Denomination,Description\r\nPenny,Caf\xC3\xA9\r\nDime,Caf\xE9\r\n",
         {},
         {},
         "in.csv: line 3: the byte 0xE9 is not UTF-8, but letters before it are: the table "
         "mixes two character sets (save it again as UTF-8, or give --encoding)"},
        {"UTF-16 cut short by a byte",
         "\xFF\xFE" + utf16le("Denomination\r\nPenny\r\n") + "P",
         {},
         {},
         "in.csv: line 3: the bytes are not UTF-16LE (a character cut short or half of a "
         "surrogate pair)"},
        {"UTF-16 with half of a surrogate pair",
         "\xFF\xFE" + utf16le("Denomination\r\n") + std::string("\x00\xD8P\x00", 4),
         {},
         {},
         "in.csv: line 2: the bytes are not UTF-16LE"},
        {"UTF-16 without a mark",
         utf16le("Denomination\r\nPenny\r\n"),
         {},
         {},
         "in.csv: line 1: the table holds zero bytes, as UTF-16 without a byte-order mark "
         "does: give --encoding utf-16le or utf-16be"},
        {"a byte Windows-1252 does not have",
         "Denomination\r\nPenny\x81\r\n",
         {},
         {},
         "in.csv: line 2: the byte 0x81 stands for no character of Windows-1252"},
        {"a Windows-1252 letter code page 850 does not have, with its row and column",
         "Denomination;Description\r\nPenny;5 \x80\r\n",
         {},
         {},
         "in.csv: row 2, column 2 (Description): the letter \"\xE2\x82\xAC\" (U+20AC) has no "
         "place in code page 850"},
        {"a thousands separator",
         "Denomination;Price Paid\r\nPenny;1.234,56\r\n",
         {},
         {},
         "in.csv: row 2, column 2 (Price Paid): \"1.234,56\" is not a number in plain decimals "
         "(such as 12,50): write amounts without a thousands separator"},
        {"two decimal commas",
         "Denomination;Price Paid\r\nPenny;1,234,56\r\n",
         {},
         {},
         "\"1,234,56\" is not a number in plain decimals (such as 12,50)"},
        {"a decimal comma in a table of commas",
         "Denomination,Price Paid\r\nPenny,\"1,5\"\r\n",
         {},
         {},
         "in.csv: row 2, column 2 (Price Paid): \"1,5\" is not a number in plain decimals (such "
         "as 12.50): a decimal comma is taken where the cells are separated by semicolons or "
         "tabs, or with --decimal-comma"},
        {"a stray quote in a table of semicolons",
         "Denomination;Description\r\nPenny;Wh\"eat\r\n",
         {},
         {},
         "in.csv: row 2, column 2: a double quote out of place: a field holding quotes, "
         "semicolons or line breaks stands between double quotes"},
    };
    run_import_cases(cases);
}

// A command line that cannot be used ends with status 2, unlike the status 1 of a table that
// cannot be read. No in.csv is written here, so the unknown character set must be reported rather
// than the absent table.
TEST(CsvDialects, OptionsThatCannotBeUsed) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> lines = {
        {{"export", "COINS.ZDB", "--separator", "pipe"},
         "--separator takes comma, semicolon or tab, not \"pipe\""},
        {{"export", "COINS.ZDB", "--separator"}, "--separator needs comma, semicolon or tab"},
        {{"import", "in.csv", "NEW.ZDB", "--type", "A", "--encoding", "ebcdic"},
         "--encoding takes utf-8, utf-16, utf-16le, utf-16be, windows-1252 or latin-1, not "
         "\"ebcdic\""},
        {{"export", "COINS.ZDB", "--encoding"}, "--encoding needs the name of a character set"},
    };
    for (const auto &[args, told] : lines) {
        const auto r = csv(shipped_progdir(), args);
        EXPECT_EQ(r.status, 2) << told << "\n" << r.err;
        EXPECT_NE(r.err.find(told), std::string::npos) << r.err;
        // Besides the particular complaint, the usage text with the format options must be shown,
        // whichever command was given.
        EXPECT_NE(r.err.find("FORMAT: [--separator comma|semicolon|tab] [--decimal-comma] "
                             "[--encoding NAME]"),
                  std::string::npos)
            << r.err;
    }
}

// Exports the shipped collection in each dialect, checks the start of the file and one record,
// then imports the table and expects the shipped file again. This shows both that the dialect
// asked for was written and that nothing was lost in it.
TEST(CsvDialects, ExportWritesTheDialectAskedFor) {
    // Texts stand in quotes even when empty, as the last cell shows, and numbers stand bare.
    // Windows-1252 and UTF-16 change only the bytes, so their cases share this row and compare it
    // after recoding to UTF-8.
    const std::string first_utf8 = "\"Trade Dollar\",\"Seated\",1880,\"D - Branch Mint\","
                                   "\"Eastmark\",90,\"Excellent\",1980,246.7,662.15,\"Safe\",2,"
                                   "\"\"\r\n";
    // header_start is compared with the raw bytes, which is why the UTF-16 cases give only the
    // byte-order mark there. first_record is compared with the recoded text and is therefore
    // always UTF-8.
    struct Case {
        const char *name;
        std::vector<std::string> options;
        std::string header_start, first_record;
        const char *from;              // the character set of the bytes written
        std::vector<std::string> back; // what import is to be told
    } cases[] = {
        {"the default", {}, "\"Denomination\",\"Description\",", first_utf8, "UTF-8", {}},
        {"semicolons and decimal commas",
         {"--separator", "semicolon", "--decimal-comma"},
         "\"Denomination\";\"Description\";",
         "\"Trade Dollar\";\"Seated\";1880;\"D - Branch Mint\";\"Eastmark\";90;\"Excellent\";"
         "1980;246,7;662,15;\"Safe\";2;\"\"\r\n",
         "UTF-8",
         {}},
        {"tabs",
         {"--separator", "tab"},
         "\"Denomination\"\t\"Description\"\t",
         "\"Trade Dollar\"\t\"Seated\"\t1880\t\"D - Branch Mint\"\t\"Eastmark\"\t90\t"
         "\"Excellent\"\t1980\t246.7\t662.15\t\"Safe\"\t2\t\"\"\r\n",
         "UTF-8",
         {}},
        {"decimal commas between commas: the amounts quoted",
         {"--decimal-comma"},
         "\"Denomination\",",
         "\"Trade Dollar\",\"Seated\",1880,\"D - Branch Mint\",\"Eastmark\",90,\"Excellent\","
         "1980,\"246,7\",\"662,15\",\"Safe\",2,\"\"\r\n",
         "UTF-8",
         {"--decimal-comma"}},
        {"UTF-16", {"--encoding", "utf-16"}, "\xFF\xFE", first_utf8, "UTF-16LE", {}},
        {"UTF-16, big end first",
         {"--encoding", "utf-16be"},
         "\xFE\xFF",
         first_utf8,
         "UTF-16BE",
         {}},
        {"Windows-1252",
         {"--encoding", "windows-1252"},
         "\"Denomination\"",
         first_utf8,
         "WINDOWS-1252",
         {}},
    };
    for (const Case &c : cases) {
        const std::string dir = shipped_progdir();
        std::vector<std::string> args = {"export", "COINS.ZDB", "out.csv"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = csv(dir, args);
        ASSERT_EQ(r.status, 0) << c.name << "\n" << r.err;
        const std::string bytes = th::read_file(dir + "/out.csv");
        // With a start position of 0, rfind tries no other place than the beginning, so this asks
        // whether the file starts with these bytes.
        EXPECT_EQ(bytes.rfind(c.header_start, 0), 0u) << c.name;
        // The mark is cut off before recoding so that text holds the table alone. For a file
        // without one it is empty and nothing is cut.
        const std::string mark = bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0
                                     ? bytes.substr(0, 2)
                                     : "";
        const std::string text = recoded(bytes.substr(mark.size()), c.from, "UTF-8");
        // The line break in front makes the record start a row, so a match in the middle of a
        // longer row does not count. It may be any row after the header, not necessarily the
        // second.
        EXPECT_NE(text.find("\r\n" + c.first_record), std::string::npos) << c.name << "\n"
                                                                         << text.substr(0, 400);

        // Read back as it is, with no option but a decimal comma between
        // commas, it gives the very same file.
        std::vector<std::string> back = {"import", "out.csv", "BACK.ZDB", "--type", "A"};
        // Just one dialect adds something here: "246,7" in a table of commas is not taken as a
        // number unless --decimal-comma is given.
        back.insert(back.end(), c.back.begin(), c.back.end());
        const auto in = csv(dir, back);
        ASSERT_EQ(in.status, 0) << c.name << "\n" << in.err;
        // The comparison is with the project's own copy, not the one in dir, so an export that
        // altered its source file would not go unnoticed.
        EXPECT_EQ(th::read_file(dir + "/BACK.ZDB"), shipped("COINS.ZDB")) << c.name;
    }
}

// Writes a data file of awkward values, exports it in each dialect and expects the import to
// rebuild the same bytes. The amounts reach both ends of what the file can show: 1e-6 is written
// as 0.000001, the last of its six decimals, and 3.4e38 lies near the top of a single-precision
// number. The year -32768 is the lowest value of a signed 16-bit number.
TEST(CsvDialects, HardValuesComeBackByteForByteInEveryDialect) {
    // Letters beyond ASCII that Windows-1252 and Latin-1 have too (é Ö ß ñ
    // £ ½ °), quotes, commas, semicolons and tabs inside texts, amounts of
    // every size and sign.
    std::vector<Rec> recs = {
        {.type = "Say \"hi\"; then",
         .desc = "a,b;;c",
         .mfg = "\x82\x99\xE1\xA4",
         .loc = " two ends ",
         .comment = "\x9C \xAB \xF8",
         .mfgyear = 1850,
         .period = 2,
         .cond = 1,
         .pct_org = 0.1f,
         .stock = -12.5f,
         .price = 1e-6f,
         .value = 3.4e38f},
        {.type = "Dollar", .mfgyear = -32768, .period = 8, .cond = 5, .value = 16777216.0f},
    };
    // Taken before the third record is added, so plain holds two records and all holds three.
    // Moving this below the push_back would give the 8-bit character sets letters they cannot
    // carry, and their exports would fail.
    const std::string plain = zdb('A', recs);
    // A control character and a letter of the line-drawing set only UTF-8
    // and UTF-16 carry.
    recs.push_back({.type = "Tab\there", .desc = "\xC9\xCD\xBB", .comment = "\x1b[31m"});
    const std::string all = zdb('A', recs);
    const std::vector<std::vector<std::string>> dialects = {
        {},
        {"--separator", "semicolon", "--decimal-comma"},
        {"--separator", "tab", "--decimal-comma"},
        {"--separator", "comma", "--decimal-comma"},
        {"--encoding", "utf-16le", "--separator", "semicolon"},
        {"--encoding", "utf-16be", "--separator", "tab"},
        {"--encoding", "windows-1252", "--separator", "semicolon", "--decimal-comma"},
        {"--encoding", "latin-1"},
    };
    for (const auto &options : dialects) {
        // The options joined by blanks label a failure and also decide, by searching the text,
        // which file is used and what import is told. A dialect added to the list must keep to
        // spellings these searches recognise.
        std::string shown;
        for (const auto &o : options)
            shown += o + " ";
        const bool eight_bit =
            shown.find("1252") != std::string::npos || shown.find("latin") != std::string::npos;
        // Windows-1252 and Latin-1 get the two records they can carry; the other dialects get all
        // three.
        const std::string file = eight_bit ? plain : all;
        const std::string dir = shipped_progdir();
        th::write_file(dir + "/HARD.ZDB", file);
        std::vector<std::string> args = {"export", "HARD.ZDB", "hard.csv"};
        args.insert(args.end(), options.begin(), options.end());
        ASSERT_EQ(csv(dir, args).status, 0) << shown;
        // Import finds the separator and the character set itself, but for
        // Latin-1, which cannot be told from Windows-1252, and a decimal
        // comma between commas.
        std::vector<std::string> back = {"import", "hard.csv", "BACK.ZDB", "--type", "A"};
        if (shown.find("latin") != std::string::npos)
            back.insert(back.end(), {"--encoding", "latin-1"});
        // The search spans two options, so it matches "--separator comma --decimal-comma" but
        // neither "semicolon --decimal-comma" nor "tab --decimal-comma", where import takes the
        // decimal comma unasked. A comma dialect listing its options in the other order would be
        // missed.
        if (shown.find("comma --decimal") != std::string::npos)
            back.push_back("--decimal-comma");
        const auto in = csv(dir, back);
        ASSERT_EQ(in.status, 0) << shown << "\n" << in.err;
        EXPECT_EQ(th::read_file(dir + "/BACK.ZDB"), file) << shown;
    }
}

// Each record has one character that some 8-bit set lacks, in a different field. Export must go on
// after the first problem, name every one and then write nothing. The header is row 1, so the
// three records are rows 2 to 4, and the columns follow the coin type's header: the mfg text is
// Country, column 5.
TEST(CsvDialects, ExportNamesTheRecordAndFieldACharacterSetCannotCarry) {
    const std::string dir = shipped_progdir();
    // The line-drawing corner (U+2554), a florin sign (U+0192, which
    // Windows-1252 has and Latin-1 not), an escape.
    th::write_file(dir + "/X.ZDB", zdb('A', {{.type = "Coin", .desc = "\xC9"},
                                             {.type = "Coin", .mfg = "\x9F"},
                                             {.type = "Coin", .comment = "\x1b"}}));
    // The florin sign makes the difference between the two counts: Windows-1252 has a place for it
    // and reports 2 problems, Latin-1 has none and reports 3.
    const struct {
        const char *encoding;
        std::vector<std::string> told;
    } cases[] = {
        {"windows-1252",
         {"out.csv: row 2, column 2 (Description): the letter (U+2554) has no place in "
          "Windows-1252: export the table in UTF-8 or UTF-16",
          "out.csv: row 4, column 13 (Comment): a control character (its picture U+241B) has no "
          "place in Windows-1252",
          "hoardix-csv: 2 problems: nothing was written"}},
        {"latin-1",
         {"row 2, column 2 (Description): the letter (U+2554) has no place in Latin-1",
          "row 3, column 5 (Country): the letter (U+0192) has no place in Latin-1",
          "row 4, column 13 (Comment): a control character (its picture U+241B)",
          "hoardix-csv: 3 problems: nothing was written"}},
    };
    // Both runs share one directory, which works because neither may write out.csv. A file left by
    // the first would make the check fail in the second as well.
    for (const auto &c : cases) {
        const auto r = csv(dir, {"export", "X.ZDB", "out.csv", "--encoding", c.encoding});
        EXPECT_EQ(r.status, 1) << c.encoding << "\n" << r.err;
        for (const std::string &t : c.told)
            EXPECT_NE(r.err.find(t), std::string::npos) << c.encoding << ": " << t << "\n" << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir + "/out.csv")) << c.encoding;
    }
    // UTF-8 and UTF-16 carry every one.
    for (const char *encoding : {"utf-8", "utf-16"}) {
        // The second round finds out.csv and BACK.ZDB from the first, so both commands are given
        // --replace. The status is asserted each time, since a failed run could leave the earlier
        // round's file to be compared.
        ASSERT_EQ(
            csv(dir, {"export", "X.ZDB", "out.csv", "--encoding", encoding, "--replace"}).status, 0)
            << encoding;
        ASSERT_EQ(csv(dir, {"import", "out.csv", "BACK.ZDB", "--type", "A", "--replace"}).status,
                  0);
        // Import is not told the character set, so it must recognise both encodings from the bytes
        // and bring back the corner, the florin sign and the escape unchanged.
        EXPECT_EQ(th::read_file(dir + "/BACK.ZDB"), th::read_file(dir + "/X.ZDB")) << encoding;
    }
}

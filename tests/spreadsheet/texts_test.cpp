// Texts in a table are never formulas, and every byte a text of a
// collection file holds comes back: a leading apostrophe marks a text that a
// spreadsheet would evaluate, control characters stand as their pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_fixture.h"
#include "spreadsheet/hoardix_csv_spreadsheet.h"

using namespace csvt;
using namespace hoardix::spreadsheet;

namespace {

// The pictures in UTF-8: tab, carriage return, escape, delete.
const std::string kTabPicture = "\xE2\x90\x89";
const std::string kReturnPicture = "\xE2\x90\x8D";
const std::string kEscapePicture = "\xE2\x90\x9B";
const std::string kDeletePicture = "\xE2\x90\xA1";

} // namespace

TEST(CsvTexts, ATextASpreadsheetWouldEvaluateIsWrittenAsTextAndComesBack) {
    const struct {
        std::string text; // in the collection (code page 850)
        std::string cell; // as the table writes it (UTF-8, between quotes)
    } cases[] = {
        {"=1+1", "'=1+1"},
        {"+A", "'+A"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
        {"\tx", "'" + kTabPicture + "x"},
        {"\rx", "'" + kReturnPicture + "x"},
        {"'quoted", "''quoted"},
        {"'=1", "''=1"},
        {"''", "'''"},
        {"'", "''"},
        {"a=b", "a=b"},
        {"1-2", "1-2"},
        {" =1", " =1"},
        {"x\x1b[31m", "x" + kEscapePicture + "[31m"},
        {"a\tb\x7f", "a" + kTabPicture + "b" + kDeletePicture},
        {"Caf\x82", "Caf\xC3\xA9"},
    };
    std::vector<Rec> recs;
    for (const auto &c : cases)
        recs.push_back({.type = "Coin", .desc = c.text});
    const std::string file = zdb('A', recs);
    const std::string dir = shipped_progdir();
    th::write_file(dir + "/HOST.ZDB", file);
    const auto out = csv(dir, {"export", "HOST.ZDB", "host.csv"});
    ASSERT_EQ(out.status, 0) << out.err;
    const std::string table = th::read_file(dir + "/host.csv");
    for (const auto &c : cases) {
        std::string quoted;
        for (char ch : c.cell)
            quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        EXPECT_NE(table.find("\r\n\"Coin\",\"" + quoted + "\",0,"), std::string::npos)
            << c.cell << "\n"
            << table;
    }
    // No control character but the line ends reaches the table.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto b = static_cast<unsigned char>(table[i]);
        EXPECT_FALSE((b < 0x20 && b != '\r' && b != '\n') || b == 0x7F) << "byte " << i;
    }
    const auto in = csv(dir, {"import", "host.csv", "BACK.ZDB", "--type", "A"});
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(th::read_file(dir + "/BACK.ZDB"), file);
}

TEST(CsvTexts, EveryByteATextHoldsComesBackThroughEveryField) {
    // Bytes 1 to 255 but the line feed, which ends a text's line, in every
    // text field, the first field's blanks excepted (the reader drops them).
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        if (b != '\n')
            bytes += static_cast<char>(b);
    std::vector<Rec> recs;
    for (std::size_t i = 0; i < bytes.size(); i += 20) {
        const std::string piece = bytes.substr(i, 20);
        recs.push_back({.type = "C" + piece.substr(0, 19),
                        .desc = piece,
                        .mfg = piece,
                        .loc = piece,
                        .comment = piece + piece});
    }
    const std::string file = zdb('A', recs);
    for (const char *encoding : {"utf-8", "utf-16le", "utf-16be"}) {
        const std::string dir = shipped_progdir();
        th::write_file(dir + "/ALL.ZDB", file);
        const auto out = csv(dir, {"export", "ALL.ZDB", "all.csv", "--encoding", encoding});
        ASSERT_EQ(out.status, 0) << out.err;
        EXPECT_EQ(out.err.find("note:"), std::string::npos) << out.err;
        const auto in = csv(dir, {"import", "all.csv", "BACK.ZDB", "--type", "A"});
        ASSERT_EQ(in.status, 0) << encoding << "\n" << in.err;
        EXPECT_EQ(th::read_file(dir + "/BACK.ZDB"), file) << encoding;
    }
}

TEST(CsvTexts, CellsAreReadBackAsTheTableWritesThemAndAsSpreadsheetsSaveThem) {
    const struct {
        std::string cell, text;
    } cases[] = {
        // The mark of a text is dropped...
        {"'=1+1", "=1+1"},
        {"'-2", "-2"},
        {"''quoted", "'quoted"},
        {"'''", "''"},
        {"'" + kTabPicture + "x", "\tx"},
        // ...and an apostrophe before anything else is the text's own, as
        // a spreadsheet that took the mark away saves it.
        {"'quoted", "'quoted"},
        {"'", "'"},
        {"'Tis", "'Tis"},
        {"=1+1", "=1+1"},
        {"x" + kEscapePicture, "x\x1b"},
        {kDeletePicture, "\x7f"},
    };
    for (const auto &c : cases) {
        std::string text;
        char32_t letter = 0;
        EXPECT_EQ(cell_to_cp850(c.cell, text, letter), Cp850Result::ok) << c.cell;
        EXPECT_EQ(text, c.text) << c.cell;
    }
    // The pictures of the zero and the line feed stand for nothing a text
    // holds; a raw control character is told with its picture.
    const std::string dir = shipped_progdir();
    const struct {
        std::string cell, told;
    } refused[] = {
        {"a\xE2\x90\x8A"
         "b",
         "row 2, column 2 (Description): \"\xE2\x90\x8A\" (U+240A) stands for a line feed, which "
         "no text of a collection holds"},
        {"a\xE2\x90\x80",
         "row 2, column 2 (Description): \"\xE2\x90\x80\" (U+2400) stands for a zero byte"},
        {"a\x1b"
         "b",
         "row 2, column 2 (Description): a control character (U+001B) inside the text; a table "
         "gives it as its picture \"" +
             kEscapePicture + "\" (U+241B)"},
    };
    for (const auto &r : refused) {
        th::write_file(dir + "/in.csv", "Denomination,Description\r\nPenny,\"" + r.cell + "\"\r\n");
        const auto in = csv(dir, {"import", "in.csv", "NEW.ZDB", "--type", "A"});
        EXPECT_EQ(in.status, 1) << in.err;
        EXPECT_NE(in.err.find(r.told), std::string::npos) << in.err;
    }
}

TEST(CsvTexts, ExportTellsWhatImportWouldNotGiveBack) {
    // A text of 22 characters (the most a file's line gives) and a first
    // record whose first field begins with a blank.
    const std::string dir = shipped_progdir();
    th::write_file(dir + "/X.ZDB", "A\r\n  Penny\r\n" + std::string(22, 'd') +
                                       "\r\n\r\n\r\n\r\n 0 \r\n 1 \r\n 0 \r\n 0.000000 \r\n 1 "
                                       "\r\n 0.000000 \r\n 0.000000 \r\n 0.000000 \r\n");
    const auto r = csv(dir, {"export", "X.ZDB", "out.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("out.csv: row 2, column 1 (Denomination): note: begins with a blank, "
                         "which import drops from the first field"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("out.csv: row 2, column 2 (Description): note: 22 characters: import "
                         "takes back the first 20, as many as the record editor takes"),
              std::string::npos)
        << r.err;
}

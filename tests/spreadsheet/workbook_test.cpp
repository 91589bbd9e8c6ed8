// hoardix-sheet and workbooks (.xlsx): the export's typed cells, frozen
// header, filter and column widths; the import of the first sheet in the
// forms other programs write (shared and inline strings, rich text, cells
// out of order, numbers, booleans, dates, a workbook and sheet under other
// names); and hostile workbooks refused with a word, nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "csv_fixture.h"
#include "workbook_fixture.h"

using namespace csvt;
using namespace wbt;

namespace {

namespace fs = std::filesystem;

// Runs the built programs on real files in a program directory and judges them by exit status,
// messages and the files left behind. The tests go from a plain round trip over the parts of an
// exported workbook to imports of workbooks made with the fixture. Import tests mostly go through
// import_workbook, which gives each run its own directory, and compare NEW.ZDB with the bytes zdb
// makes from the expected records. A refusal has status 1 for a bad workbook and 2 for a bad
// command line.
th::RunResult sheet(const std::string &dir, const std::vector<std::string> &args) {
    return run_in(dir, HOARDIX_SHEET_BIN, args);
}

// Imports the workbook's bytes as NEW.ZDB of type A in a fresh program
// directory; the run, and the directory.
th::RunResult import_workbook(const std::string &bytes, std::string &dir,
                              const std::vector<std::string> &more = {}) {
    // dir is an output: it is set before the run, so the caller can look for NEW.ZDB there whether
    // the import succeeded or not.
    dir = shipped_progdir("book");
    th::write_file(dir + "/in.xlsx", bytes);
    std::vector<std::string> args = {"import", "in.xlsx", "NEW.ZDB", "--type", "A"};
    // Extra options go after the fixed ones, as --no-header does in the test of the date systems.
    args.insert(args.end(), more.begin(), more.end());
    return sheet(dir, args);
}

} // namespace

TEST(Workbook, TheSampleRoundTripsByteForByte) {
    for (const char *name : {"hoardix-sheet", "hoardix-csv"}) {
        const std::string dir = shipped_progdir(name);
        // The path is put together here because sheet() runs one fixed program.
        const std::string bin = std::string(HOARDIX_BUILD_DIR) + "/" + name;
        const auto out = run_in(dir, bin, {"export", "COINS.ZDB", "Coins.XLSX"});
        ASSERT_EQ(out.status, 0) << out.err;
        EXPECT_NE(
            out.err.find(std::string(name) + ": Coins.XLSX: 36 records of type A (Coins) written"),
            std::string::npos)
            << out.err;
        const auto in = run_in(dir, bin, {"import", "Coins.XLSX", "BACK.ZDB", "--type", "A"});
        ASSERT_EQ(in.status, 0) << in.err;
        // Compared with the shipped sample itself rather than the copy in dir, so a change to that
        // copy during the export would show as well.
        EXPECT_EQ(th::read_file(dir + "/BACK.ZDB"), shipped("COINS.ZDB"));
    }
}

// Looks into the exported parts as text, so the expected strings depend on the order of attributes
// and on the style numbers the export gives. A change of the style table that moves the
// whole-number format from 3 or the two-decimal format from 4 has to be followed here, even if the
// workbook still looks the same in a spreadsheet.
TEST(Workbook, ExportWritesTypedCellsAFrozenHeaderWithAFilterAndWidths) {
    const std::string dir = shipped_progdir();
    // A record whose texts look like formulas and hold control characters
    // and an underscore escape; a stock that is not whole.
    th::write_file(dir + "/HOST.ZDB", zdb('A', {{.type = "=1+1",
                                                 .desc = "a\tb_x0041_",
                                                 .mfgyear = 1901,
                                                 .period = 3,
                                                 .cond = 4,
                                                 .pct_org = 90,
                                                 .stock = 2.5f,
                                                 .price = 1234.5f,
                                                 .value = 0.1f}}));
    const auto r = sheet(dir, {"export", "HOST.ZDB", "host.xlsx"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string book = th::read_file(dir + "/host.xlsx");
    // A part that is missing comes back as "", so the check on ws below stops the test before the
    // searches for what must be absent could pass for the wrong reason.
    const std::string ws = part_of(book, "xl/worksheets/sheet1.xml");
    const std::string sst = part_of(book, "xl/sharedStrings.xml");
    const std::string styles = part_of(book, "xl/styles.xml");
    ASSERT_FALSE(ws.empty());
    // The header frozen, the filter over the table, a width for each column.
    EXPECT_NE(ws.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                      "state=\"frozen\"/>"),
              std::string::npos)
        << ws;
    // Thirteen columns, A to M, and two rows: the header and the one record.
    EXPECT_NE(ws.find("<autoFilter ref=\"A1:M2\"/>"), std::string::npos) << ws;
    EXPECT_EQ(th::read_file(dir + "/host.xlsx").empty(), false);
    for (const char *col : {"<col min=\"1\" max=\"1\" width=\"", "<col min=\"13\" max=\"13\""})
        EXPECT_NE(ws.find(col), std::string::npos) << col;
    // Texts are shared strings (t="s"), never formulas; the numbers are
    // numbers, the amounts with two decimals, years and a whole stock whole.
    EXPECT_EQ(ws.find("<f>"), std::string::npos);
    // Only the start of the cell is checked, as the style number of a text cell is left open.
    EXPECT_NE(ws.find("<c r=\"A2\" s=\""), std::string::npos);
    EXPECT_NE(ws.find("t=\"s\"><v>"), std::string::npos);
    EXPECT_NE(ws.find("<c r=\"C2\" s=\"3\"><v>1901</v></c>"), std::string::npos) << ws;
    EXPECT_NE(ws.find("<c r=\"I2\" s=\"4\"><v>1234.5</v></c>"), std::string::npos) << ws;
    // 0.1f is really about 0.100000001; the cell must hold the short decimal 0.1 that reads back
    // as the same float, not the digits of the wider number.
    EXPECT_NE(ws.find("<c r=\"J2\" s=\"4\"><v>0.1</v></c>"), std::string::npos) << ws;
    // A stock that is not whole takes the two-decimal style 4, because the whole-number style
    // would show 2.5 as a rounded figure.
    EXPECT_NE(ws.find("<c r=\"L2\" s=\"4\"><v>2.5</v></c>"), std::string::npos) << ws;
    for (const char *format : {"formatCode=\"0\"", "formatCode=\"0.00\"", "formatCode=\"@\""})
        EXPECT_NE(styles.find(format), std::string::npos) << format << "\n" << styles;
    // The texts as they are (no apostrophe in front), a tab as its picture,
    // the underscore of _x0041_ escaped so that it reads back as itself.
    EXPECT_NE(sst.find("<t>=1+1</t>"), std::string::npos) << sst;
    // In a workbook _xHHHH_ stands for a character, so a bare _x0041_ would read back as "A".
    // Writing its first underscore as _x005F_ leaves "_" followed by the plain text x0041_, which
    // is the original again.
    EXPECT_NE(sst.find("<t>a\xE2\x90\x89"
                       "b_x005F_x0041_</t>"),
              std::string::npos)
        << sst;
    // Codes are written as the words a person picks: condition 4 as Very Good, and period 3 on the
    // next line as S - West Mint. The import below has to turn both back into their numbers.
    EXPECT_NE(sst.find("<t>Very Good</t>"), std::string::npos) << sst;
    EXPECT_NE(sst.find("<t>S - West Mint</t>"), std::string::npos) << sst;

    // And back: the very same collection.
    ASSERT_EQ(sheet(dir, {"import", "host.xlsx", "BACK.ZDB", "--type", "A"}).status, 0);
    // Equal bytes show that the words, the tab's picture, the escaped underscore and the floats
    // are all undone by the import, not just that it runs.
    EXPECT_EQ(th::read_file(dir + "/BACK.ZDB"), th::read_file(dir + "/HOST.ZDB"));
}

// Each cell form stands in a column where a wrong reading changes the record. Row 2 gives C before
// A, so cells have to be placed by reference and not by arrival. Row 4 has no references, so its
// three cells count from A and the date lands in C. The formula in K2 is not worked out; its
// stored text Safe is taken.
TEST(Workbook, ImportReadsTheFirstSheetInTheFormsOfOtherPrograms) {
    // The first sheet is data.xml, named through the workbook's own
    // relationships (and the workbook is book/main.xml, named through the
    // package's); the cells come out of order, as shared strings with rich
    // text and phonetic guides, inline strings, a formula's cached text,
    // numbers, dates in three forms, a boolean, and empty cells.
    const std::string rows =
        coin_header_row() + "<row r=\"2\">" + number_cell("C2", "1880") + shared_cell("A2", 0) +
        shared_cell("B2", 1) + text_cell("D2", "D - Branch Mint") + shared_cell("E2", 2) +
        number_cell("F2", "90", "3") + text_cell("G2", "Excellent") +
        number_cell("H2", "29221", "1") + number_cell("I2", "246.69999999999999") +
        number_cell("J2", "662.15") +
        "<c r=\"K2\" t=\"str\"><f>\"Sa\"&amp;\"fe\"</f><v>Safe</v></c>" + number_cell("L2", "2") +
        "<c r=\"M2\" s=\"3\"/></row>"
        // Row 3 is not there at all; row 4 has no references.
        "<row r=\"4\"><c t=\"inlineStr\"><is><t>Dollar</t></is></c>"
        "<c t=\"inlineStr\"><is><t xml:space=\"preserve\"> Morgan </t></is></c>"
        "<c t=\"d\"><v>1888-03-04T00:00:00</v></c></row>"
        "<row r=\"5\">" +
        text_cell("A5", "Cent") + number_cell("H5", "34851", "2") +
        "<c r=\"M5\" t=\"b\"><v>1</v></c>" + text_cell("D5", "proof") + text_cell("G5", "2") +
        "</row>";
    // Index 0 is two runs that must join to "Trade Dollar", blank included. Index 1 carries a
    // phonetic guide whose text must not be added to "Seated".
    const std::string book = zip_of(workbook_parts(
        rows, {"<r><t>Trade </t></r><r><rPr><b/></rPr><t>Dollar</t></r>",
               "<t>Seated</t><rPh sb=\"0\" eb=\"1\"><t>ignored</t></rPh>", "<t>Eastmark</t>"}));
    ASSERT_FALSE(book.empty());
    std::string dir;
    const auto r = import_workbook(book, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // The missing row 3 gives no empty record, so three records come out. 246.69999999999999
    // becomes the float 246.7, the blanks around Morgan stay, and the boolean in a text column
    // becomes TRUE. Words and codes both work for chosen values: "proof" gives period 7 and the
    // text "2" gives condition 2. The empty cell M2 leaves the comment empty.
    EXPECT_EQ(
        th::read_file(dir + "/NEW.ZDB"),
        zdb('A', {{.type = "Trade Dollar",
                   .desc = "Seated",
                   .mfg = "Eastmark",
                   .loc = "Safe",
                   .mfgyear = 1880,
                   .period = 2,
                   .date = 1980,
                   .cond = 5,
                   .pct_org = 90,
                   .stock = 2,
                   .price = 246.7f,
                   .value = 662.15f},
                  {.type = "Dollar", .desc = " Morgan ", .mfgyear = 1888},
                  {.type = "Cent", .comment = "TRUE", .period = 7, .date = 1995, .cond = 2}}));
    // Only the year of a date is kept, so the import must say what it dropped. Counted from 1900,
    // 29221 is 1980-01-01 and 34851 is 1995-06-01; the second has the workbook's own format
    // dd/mm/yyyy, which has to be recognised as a date by its code.
    for (const char *told : {"in.xlsx: row 2, column H (Year Bought): note: the date 1980-01-01 "
                             "gives its year 1980",
                             "in.xlsx: row 4, column C (Year Minted): note: the date 1888-03-04 "
                             "gives its year 1888",
                             "in.xlsx: row 5, column H (Year Bought): note: the date 1995-06-01 "
                             "gives its year 1995",
                             "NEW.ZDB: 3 records of type A (Coins) written"})
        EXPECT_NE(r.err.find(told), std::string::npos) << told << "\n" << r.err;
}

// The expected years tell the two systems apart. 35000 days after 1904-01-01 is 1999-10-29, while
// the same number counted from 1900 falls in 1995. A serial of 0 is a valid day here, the first
// one, and must not be taken for an empty cell.
TEST(Workbook, DatesOfBothSystemsAndAWorkbookWithoutHeader) {
    // The 1904 system counts from 1904-01-01; --no-header takes the columns
    // in the card's order.
    const std::string rows = "<row r=\"3\">" + text_cell("A3", "Penny") +
                             number_cell("C3", "0", "1") + number_cell("H3", "35000", "2") +
                             "</row>";
    std::string dir;
    const auto r = import_workbook(zip_of(workbook_parts(rows, {}, "<workbookPr date1904=\"1\"/>")),
                                   dir, {"--no-header"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Without a header the first row present is already a record, even though it is numbered 3:
    // column A is the type, C the year minted and H the year bought.
    EXPECT_EQ(th::read_file(dir + "/NEW.ZDB"),
              zdb('A', {{.type = "Penny", .mfgyear = 1904, .date = 1999}}));
    EXPECT_NE(r.err.find("the date 1904-01-01 gives its year 1904"), std::string::npos) << r.err;
}

TEST(Workbook, ProblemsOfAWorkbookAreToldWithRowAndColumnLetters) {
    // One faulty cell for each kind of problem, seven in all, in a record that is otherwise fine.
    // H2 has style 0, so 40000 is a plain number that does not fit in 16 bits; read as a date it
    // would pass as a year. AA2 lies beyond the last label in M1, and _x0000_ in M2 decodes to a
    // zero byte.
    const std::string rows = coin_header_row() + "<row r=\"2\">" + text_cell("A2", "Dime") +
                             number_cell("C2", "1901.5") +
                             "<c r=\"I2\" t=\"e\"><v>#DIV/0!</v></c>" + number_cell("J2", "1e308") +
                             number_cell("H2", "40000", "0") + text_cell("AA2", "x") +
                             text_cell("M2", "a_x0000_b") + number_cell("G2", "6") + "</row>";
    std::string dir;
    const auto r = import_workbook(zip_of(workbook_parts(rows)), dir);
    EXPECT_EQ(r.status, 1) << r.err;
    // One run must report all seven, so the import goes on after a problem and counts them for the
    // last line. Messages follow no set order here. The amount is told as 1e+308 though the cell
    // says 1e308: it is printed from the number, not from the cell's text.
    for (const char *told :
         {"in.xlsx: row 2, column C (Year Minted): \"1901.5\" is not a whole number",
          "in.xlsx: row 2, column I (Price Paid): the cell holds the error value #DIV/0!",
          "in.xlsx: row 2, column J (Current Value): \"1e+308\" is beyond the largest amount",
          "in.xlsx: row 2, column H (Year Bought): \"40000\" lies outside -32768 to 32767",
          "in.xlsx: row 2, column AA: a value in a column without a label",
          "in.xlsx: row 2, column M (Comment): a zero byte",
          "in.xlsx: row 2, column G (Grade): unknown condition \"6\"",
          "7 problems: nothing was written"})
        EXPECT_NE(r.err.find(told), std::string::npos) << told << "\n" << r.err;
    EXPECT_FALSE(fs::exists(dir + "/NEW.ZDB"));
}

// These are mistakes of the command line, so the status is 2 and not the 1 of a faulty table. Each
// case names one option or ending, and the last shows that the rule on dialects also holds for an
// ending in capitals.
TEST(Workbook, TheEndingChoosesTheFormatAndWorkbooksTakeNoDialect) {
    const std::string dir = shipped_progdir();
    // The file has to exist, so that the refusal is about its ending and not about a file that
    // cannot be found.
    th::write_file(dir + "/table.ods", "");
    const struct {
        std::vector<std::string> args;
        std::string told;
    } cases[] = {
        {{"export", "COINS.ZDB", "coins.ods"},
         "coins.ods: the name of a table ends in .csv, .tsv or .txt (delimited text) or .xlsx (a "
         "workbook)"},
        {{"import", "table.ods", "NEW.ZDB", "--type", "A"},
         "table.ods: the name of a table ends in .csv, .tsv or .txt"},
        {{"export", "COINS.ZDB", "coins.xlsx", "--separator", "semicolon"},
         "--separator, --decimal-comma and --encoding are for delimited text: a workbook's cells "
         "are typed"},
        {{"export", "COINS.ZDB", "coins.XLSX", "--decimal-comma"}, "are for delimited text"},
    };
    // Taken after table.ods is written, so the comparison at the end covers just what the four
    // runs leave behind.
    const auto before = th::listing(dir);
    for (const auto &c : cases) {
        const auto r = sheet(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.told << "\n" << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
    }
    EXPECT_EQ(th::listing(dir), before);
}

namespace {

// A workbook whose first sheet's part is replaced by xml.
std::string with_sheet(const std::string &xml) {
    // xml is the whole part, declaration and root element included. The other parts stay valid, so
    // a refusal can be put down to this sheet.
    return zip_of(workbook_parts("", {}, "", {{"book/sheets/data.xml", xml}}));
}

// Overwrites the uncompressed size of every entry, in its local header and
// in the central directory, with a small one: an archive that lies.
std::string lying_about_sizes(std::string zip) {
    // The uncompressed size stands 22 bytes into a local header and 24 bytes into a central
    // directory entry, as four bytes with the lowest first; the new value is 16. The length 4 is
    // given because the zero bytes would otherwise end the string. Replacing four bytes by four
    // keeps the offsets in the archive right, and the compressed data stays as it was.
    for (std::size_t at = 0; (at = zip.find("PK\x03\x04", at)) != std::string::npos; at += 4)
        zip.replace(at + 22, 4, std::string("\x10\x00\x00\x00", 4));
    for (std::size_t at = 0; (at = zip.find("PK\x01\x02", at)) != std::string::npos; at += 4)
        zip.replace(at + 24, 4, std::string("\x10\x00\x00\x00", 4));
    return zip;
}

} // namespace

// Each case breaks one thing in a workbook that is otherwise in order, and expects the message for
// that one thing. The limits are passed by a small margin, so raising one in the program means
// changing the input here too.
TEST(Workbook, HostileWorkbooksAreRefusedAndNothingIsWritten) {
    const std::string head = kXml + "<worksheet " + kMain + "><sheetData>";
    const std::string tail = "</sheetData></worksheet>";
    // Written out in full instead of using head, because a document type has to stand before the
    // root element. The entity would expand to just 30 characters: the declaration itself is what
    // gets refused, not the size.
    const std::string laughs =
        kXml +
        "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
        "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
        "<worksheet " +
        kMain + "><sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>&lol2;</v></c></row>" + tail;
    const std::string external =
        kXml + "<!DOCTYPE w [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><worksheet " + kMain +
        "><sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>&x;</v></c></row>" + tail;
    // Rows 2 to 2001 are 2000 records under the header, one more than the 1999 allowed, so the
    // message must name row 2001.
    std::string many_rows = head + coin_header_row();
    for (int r = 2; r <= 2001; ++r)
        many_rows += "<row r=\"" + std::to_string(r) + "\">" +
                     text_cell("A" + std::to_string(r), "Cent") + "</row>";
    many_rows += tail;
    // 300 rows of 1000 cells make 300000, above the limit of 262144. The cells have no references,
    // which keeps the text short, and each has a value, since the limit counts cells with one.
    std::string many_cells = head;
    for (int r = 1; r <= 300; ++r) {
        many_cells += "<row r=\"" + std::to_string(r) + "\">";
        for (int c = 1; c <= 1000; ++c)
            many_cells += "<c><v>1</v></c>";
        many_cells += "</row>";
    }
    many_cells += tail;
    std::vector<Entry> entries = workbook_parts(coin_header_row());
    // Empty entries are enough, as the number of entries is what counts; with the usual eight
    // parts the archive has 10009.
    for (int k = 0; k < 10001; ++k)
        entries.push_back({"x/" + std::to_string(k), ""});
    // 65 MiB of blanks, one more than allowed. Blanks between elements are well-formed and pack
    // down to very little, so the unpacked size is the only thing to object to.
    const std::string bomb = head + std::string(65u << 20, ' ') + tail;

    // The two oversized sheets differ in where they are caught. The honest one is refused by the
    // size its archive states; the other states 16 bytes, passes that check and has to be stopped
    // while unpacking, hence the different wording. Row 1048577 is one past 2^20, the last row a
    // sheet can have, and A0 fails because rows count from 1. Shared string 5 is asked of an empty
    // table.
    const struct {
        const char *what;
        std::string bytes;
        std::string told;
    } cases[] = {
        {"no zip at all", "Denomination,Description\r\nPenny,Wheat\r\n",
         "the file is no workbook: it is not a zip archive"},
        {"a zip of something else", zip_of({{"content.xml", "<x/>"}}),
         "the file is no workbook: the archive has no part xl/workbook.xml"},
        {"entity expansion", with_sheet(laughs), "declares an XML document type"},
        {"an external entity", with_sheet(external), "declares an XML document type"},
        {"not well-formed", with_sheet(head + "<row>" + tail), "is not well-formed XML"},
        {"a sheet outside the archive",
         zip_of(workbook_parts("", {}, "",
                               {{"book/_rels/main.xml.rels",
                                 relationships({{"rId7", "worksheet", "../../../etc/passwd"}})}})),
         "the workbook's first sheet \"../../../etc/passwd\" lies outside the archive"},
        {"a workbook outside the archive",
         zip_of(workbook_parts(
             "", {}, "",
             {{"_rels/.rels", relationships({{"rId1", "officeDocument", "/../main.xml"}})}})),
         "lies outside the archive"},
        {"no sheet",
         zip_of(workbook_parts("", {}, "",
                               {{"book/main.xml", kXml + "<workbook " + kMain +
                                                      "><sheets/>"
                                                      "</workbook>"}})),
         "the workbook has no sheet"},
        {"too many entries", zip_of(entries), "entries, more than any workbook of a collection"},
        {"a zip bomb", zip_of(workbook_parts("", {}, "", {{"book/sheets/data.xml", bomb}})),
         "bytes uncompressed, more than 64 MiB"},
        {"a zip bomb that lies about its size",
         lying_about_sizes(zip_of(workbook_parts("", {}, "", {{"book/sheets/data.xml", bomb}}))),
         "unpacks to more than 64 MiB"},
        {"more than 1999 records", with_sheet(many_rows), "row 2001: more than 1999 records"},
        {"more cells than any collection", with_sheet(many_cells),
         "the first sheet holds more than 262144 cells with a value"},
        {"a shared string that is not there",
         with_sheet(head + "<row r=\"1\">" + shared_cell("A1", 5) + "</row>" + tail),
         "row 1, column A: the cell refers to shared string \"5\", which the workbook does not "
         "have"},
        {"a cell given twice",
         with_sheet(head + coin_header_row() + "<row r=\"2\">" + text_cell("A2", "x") +
                    text_cell("A2", "y") + "</row>" + tail),
         "the sheet gives the cell A2 twice"},
        {"a reference that is none",
         with_sheet(head + "<row r=\"1\">" + text_cell("A0", "x") + "</row>" + tail),
         "the sheet has a cell \"A0\", which is no cell reference such as C5"},
        {"a row past the last", with_sheet(head + "<row r=\"1048577\"/>" + tail),
         "the sheet has a row numbered \"1048577\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // zip_of returns "" when it fails, and an import of an empty file could hide that behind a
        // refusal of its own.
        ASSERT_FALSE(c.bytes.empty());
        std::string dir;
        const auto r = import_workbook(c.bytes, dir);
        EXPECT_EQ(r.status, 1) << r.err;
        // The message is cut to 2000 characters in the failure output, as a case with thousands of
        // rows could flood it.
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err.substr(0, 2000);
        EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err.substr(0, 2000);
        // The message alone does not prove it: a file begun before the problem was found would
        // show up here.
        EXPECT_FALSE(fs::exists(dir + "/NEW.ZDB"));
    }
}

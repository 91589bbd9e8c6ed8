// The messages of hoardix-csv carry no byte that a terminal takes as a
// command: control characters and bytes that are not UTF-8, from a table, a
// type file or the command line, are shown escaped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_fixture.h"
#include "spreadsheet/hoardix_csv_spreadsheet.h"

using namespace csvt;
using namespace hoardix::spreadsheet;

namespace {

// The first byte of text that a terminal could take as a command (a control
// character other than the line ends of the messages, a C1 control, a byte
// that is not UTF-8), or npos.
std::size_t first_raw_byte(const std::string &text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b < 0x20 && b != '\n') || b == 0x7F)
            return i;
        if (b >= 0x80) {
            // Only well-formed UTF-8 of no C1 control and no turn of the
            // text's direction.
            std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
            if (n == 0 || i + n > text.size())
                return i;
            for (std::size_t k = 1; k < n; ++k)
                if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                    return i;
            if (b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
                return i;
            if (text.compare(i, 3, "\xE2\x80\xAE") == 0 || text.compare(i, 3, "\xE2\x81\xA6") == 0)
                return i;
            i += n - 1;
        }
    }
    return std::string::npos;
}

struct Case {
    const char *name;
    std::string table;             // in.csv ("" none)
    std::string fields;            // FIELDS.00A ("" as shipped)
    std::vector<std::string> args; // the command line
    std::string told;              // part of standard error
};

const std::string kHead = "Denomination,Description,Year Minted,Mint Mark,Grade\r\n";

} // namespace

TEST(CsvMessages, ControlCharactersAndBytesThatAreNotUTF8AreShownEscaped) {
    const std::vector<std::string> import = {"import", "in.csv", "NEW.ZDB", "--type", "A"};
    const std::vector<Case> cases = {
        {"a header cell with a colour sequence",
         "Denomination,\x1b[31mWeight\x1b[0m\r\nPenny,1\r\n", "", import,
         "row 1, column 2 (\\x1b[31mWeight\\x1b[0m): \"\\x1b[31mWeight\\x1b[0m\" is not one of "
         "the type's labels"},
        {"a year that sets the window title", kHead + "Penny,Wheat,\"19\x1b]0;owned\x07\",,\r\n",
         "", import,
         "row 2, column 3 (Year Minted): \"19\\x1b]0;owned\\x07\" is not a whole number"},
        {"a spelling with a backspace and a delete",
         kHead + "Penny,Wheat,1944,\"No\x08\x7fMark\",\r\n", "", import,
         "row 2, column 4 (Mint Mark): unknown spelling \"No\\x08\\x7fMark\""},
        {"a condition with a C1 control sequence",
         kHead + "Penny,Wheat,1944,,\"Good\xC2\x9B"
                 "2J\"\r\n",
         "", import, "row 2, column 5 (Grade): unknown condition \"Good\\u009b2J\""},
        {"a condition that turns the text around",
         kHead + "Penny,Wheat,1944,,\"\xE2\x80\xAE"
                 "dooG\"\r\n",
         "", import, "unknown condition \"\\u202edooG\""},
        {"a table's name that is not UTF-8 and holds an escape",
         "",
         "",
         {"import", "caf\xE9\x1b[2J.csv", "NEW.ZDB", "--type", "A"},
         "cannot read caf\\xe9\\x1b[2J.csv: No such file or directory"},
        {"a type name with a colour sequence",
         "",
         th::dos("To Edit Field4 or Condition Press F1\n[ Field 4 ]\n\x1b[5mCoins\n"
                 "Denomination\nDescription\nYear Minted\nMint Mark\nCountry\nSilver Pct.\n"
                 "Grade\nYear Bought\nPrice Paid\nCurrent Value\nLocation\nQuantity\nComment\n"),
         {"export", "COINS.ZDB", "out.csv"},
         "out.csv: 36 records of type A (\\x1b[5mCoins) written"},
        {"a collection's name with a tab and a bell",
         "",
         "",
         {"export", "NO\tNE\a.ZDB"},
         "cannot read NO\\x09NE\\x07.ZDB"},
    };
    for (const Case &c : cases) {
        const std::string dir = shipped_progdir();
        if (!c.table.empty())
            th::write_file(dir + "/in.csv", c.table);
        if (!c.fields.empty())
            th::write_file(dir + "/FIELDS.00A", c.fields);
        const auto r = csv(dir, c.args);
        EXPECT_NE(r.err.find(c.told), std::string::npos) << c.name << "\n" << r.err;
        const std::size_t raw = first_raw_byte(r.err);
        EXPECT_EQ(raw, std::string::npos) << c.name << ": a raw byte at " << raw << " of\n"
                                          << message_text(r.err);
    }
}

TEST(CsvMessages, TheEscapesOfAMessageText) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\xAA\x99",
         "plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\xAA\x99"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x1b\x7f\t", "\\x1b\\x7f\\x09"},
        {"\xC2\x80\xC2\x9F\xC2\xA0", "\\u0080\\u009f\xC2\xA0"},
        {"\xE2\x80\xAA\xE2\x80\xAE\xE2\x81\xA6\xE2\x81\xA9\xE2\x80\x8F",
         "\\u202a\\u202e\\u2066\\u2069\\u200f"},
        // A stray continuation byte, an overlong form, a surrogate, a cut
        // sequence, a byte that never starts one.
        {"\x80", "\\x80"},
        {"\xC0\xAF", "\\xc0\\xaf"},
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"ab\xE2\x82", "ab\\xe2\\x82"},
        {"\xFF", "\\xff"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(message_text(c.text), c.shown) << c.shown;
}

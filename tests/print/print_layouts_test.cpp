// The bytes of the print stream: page header, the three layouts, the mask
// and the page counting, compared exactly against small fixtures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "print/print.h"
#include "print_support.h"
#include "search/search.h"
#include "support/store_records.h"

using namespace hoardix;

namespace {

using pt::coin_vertical;
using pt::E;
using pt::joined;
using pt::L;
// n must not be negative, since the cast would turn it into an enormous length.
std::string sp(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
// A two-column line: the right column starts at column 41.
std::string col(const std::string &left, const std::string &right) {
    // The padding depends on the left text: "Penny" has 5 characters and gets 36 spaces. The left
    // text may therefore be at most 41 characters long; cells that are cut are spelled out by hand
    // in the tests instead.
    return left + sp(41 - static_cast<int>(left.size())) + right + E;
}

using th::put_record;
const auto put = th::put_text;

// The values of one record in the types put_record is given. period and cond are numbers that
// print as words: period counts from 1 in the pick list loaded by SetUp, so 2 prints as "Silver"
// and 3 as "Gold".
struct Rec {
    std::string type, desc, mfg, loc, comment;
    std::int16_t mfgyear, period, cond, date;
    float pct_org, price, value, stock;
};

// The numbers after the year 1921 are period 2 ("Silver"), condition 4 ("Very Good") and year
// bought 1985, then percentage, price, value and stock. The initialisers follow the order of the
// members in Rec, not the order in which the fields are printed.
const Rec coin = {"Coin", "Penny", "Mint", "Box 3", "Nice", 1921, 2,
                  4,      1985,    0.0f,   12.5f,   20.0f,  1.0f};
const Rec stamp = {"Stamp", "Jenny", "Post", "Album", "",      1918, 3,
                   2,       1990,    1.5f,   100.0f,  250.75f, 0.0f};

// In print order. Tests name fields by number from 1, so field 9 is "Price" at index 8.
const char *const labels[13] = {"Kind",   "Name",  "Year",  "Era",   "Maker", "Pct", "Grade",
                                "Bought", "Price", "Value", "Place", "Stock", "Note"};

// Sends the print code's output to memory. The print functions work on globals, so SetUp gives
// each of those used here a known value, and tests change only what they need afterwards. Slot 0
// holds the coin and slot 1 the stamp.
class PrintBytes : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(allocate_record_store(), 1);
        erase_data_file(0);
        put_record(0, coin);
        put_record(1, stamp);
        filecount = 1;
        for (int i = 0; i < 13; ++i)
            put(field[i], sizeof field[i], labels[i]);
        // The first line is the number of entries, the following lines are the entries themselves.
        const std::string picks = "3\r\nBronze\r\nSilver\r\nGold\r\n";
        read_support_bytes(picks.data(), picks.size());
        put(collname, sizeof collname, "Test Header");
        formatPbyte = PRINT_VERTICAL;
        maxprnlines = 66;
        numlines = 5; // as the page header leaves it
        printpos = 0;
        maskcheck = 0;
        std::memset(maskdata, 0, sizeof maskdata);
        // The stream allocates buffer_ and updates both variables only when it is flushed or
        // closed; until then they may not match what was written.
        print_stream = open_memstream(&buffer_, &length_);
        ASSERT_NE(print_stream, nullptr);
    }
    // The order matters: closing the stream still writes to the buffer, so it can be freed only
    // afterwards. The tables also call this between rows.
    void TearDown() override {
        std::fclose(print_stream);
        print_stream = nullptr;
        std::free(buffer_);
    }
    std::string bytes() {
        // Brings buffer_ and length_ up to date before they are read. The stream stays open, so a
        // test may go on printing and call this again.
        std::fflush(print_stream);
        return std::string(buffer_, length_);
    }
    // Takes field numbers from 1 and sets only those flags, leaving the others alone. A test can
    // therefore call it twice to mix flags of 1 and 2.
    void select(const std::vector<int> &fields, std::int16_t flag = 1) {
        for (int n : fields)
            maskdata[n - 1] = flag;
    }

  private:
    char *buffer_ = nullptr;
    std::size_t length_ = 0;
};

TEST_F(PrintBytes, PriceLineIsFifteenCharactersBeforeTheLineEnd) {
    PrintRecord(0, 1, 0);
    const std::string out = bytes();
    // Five spaces of indent and a number right-aligned in ten columns make 15 characters. The line
    // end adds two more, line feed before carriage return, which gives the 17 checked below.
    const std::string price_line = "          12.50\n\r";
    ASSERT_NE(out.find(price_line), std::string::npos) << out;
    EXPECT_EQ(price_line.size(), 17u);
}

// One call of PrintRecord on slot 0. mask_mode is its third argument, and second is the slot for
// the right column, which matters only in the two-column rows.
struct RecordCase {
    const char *name;
    std::uint8_t format;
    std::int16_t mask_mode;
    std::vector<int> selected; // fields whose mask flag is 1
    std::vector<int> twos;     // fields whose mask flag is 2
    std::int16_t second;
    std::string expected;
};

TEST_F(PrintBytes, RecordLayoutsTable) {
    // In the unmasked horizontal row the items up to "1985" fill 70 columns. The price needs 3
    // spaces and 10 characters, which would reach 83, so it starts the second line.
    const std::vector<RecordCase> cases = {
        {"vertical without names: 13 lines and two empty ones",
         PRINT_VERTICAL,
         0,
         {},
         {},
         1,
         joined(coin_vertical) + E + E},
        {"vertical with names",
         PRINT_VERTICAL | PRINT_NAMES,
         0,
         {},
         {},
         1,
         L("     Kind     Coin") + L("     Name     Penny") + L("     Year    1921") +
             L("     Era     Silver") + L("     Maker     Mint") +
             L("     Pct     "
               "      0.00") +
             L("     Grade     Very Good") + L("     Bought     1985") +
             L("     Price     "
               "     12.50") +
             L("      Value      "
               "     20.00") +
             L("      Place      Box 3") +
             L("      Stock      "
               "      1.00") +
             L("      Note      Nice") + E + E},
        {"mask on, three fields selected: 5 lines; a flag of 2 is not printed",
         PRINT_VERTICAL,
         1,
         {1, 9, 13},
         {10},
         1,
         L("     Coin") +
             L("     "
               "     12.50") +
             L("      Nice") + E + E},
        {"mask off prints every field whatever the flags",
         PRINT_VERTICAL,
         0,
         {1},
         {2},
         1,
         joined(coin_vertical) + E + E},
        {"mask on with every flag 0: only the two closing line ends",
         PRINT_VERTICAL,
         1,
         {},
         {},
         1,
         E + E},
        {"two columns without names",
         PRINT_TWOCOLUMN,
         0,
         {},
         {},
         1,
         col("Coin", "Stamp") + col("Penny", "Jenny") + col("1921", "1918") +
             col("Silver", "Gold") + col("Mint", "Post") + col("      0.00", "      1.50") +
             col("Very Good", "Fair") + col("1985", "1990") + col("     12.50", "    100.00") +
             col("     20.00", "    250.75") + col("Box 3", "Album") +
             col("      1.00", "      0.00") + col("Nice", "") + E + E},
        {"two columns with names, masked",
         PRINT_TWOCOLUMN | PRINT_NAMES,
         1,
         {1, 7},
         {},
         1,
         col("KindCoin", "KindStamp") + col("GradeVery Good", "GradeFair") + E + E},
        {"two columns, no second record (the hit list's empty mark): right column blank",
         PRINT_TWOCOLUMN | PRINT_NAMES,
         1,
         {1, 10},
         {},
         SEARCH_EMPTY,
         col("KindCoin", "") + col("Value     20.00", "") + E + E},
        {"horizontal: values after 3 spaces, a new line before column 79",
         PRINT_HORIZONTAL,
         0,
         {},
         {},
         1,
         L("   Coin   Penny   1921   Silver   Mint   "
           "      0.00   Very Good   1985") +
             L("   "
               "     12.50   "
               "     20.00   Box 3   "
               "      1.00   Nice") +
             E},
        {"horizontal, everything fits: one line, then an empty one",
         PRINT_HORIZONTAL,
         1,
         {1, 2},
         {},
         1,
         L("   Coin   Penny") + E},
        {"horizontal with names",
         PRINT_HORIZONTAL | PRINT_NAMES,
         1,
         {1, 3, 7},
         {},
         1,
         L("   Kind   Coin   Year   1921   Grade   Very Good") + E},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty stream and fresh globals, or its bytes would follow those of the
        // row before. The framework's own SetUp is undone by the first call here, and its TearDown
        // closes the stream of the last row.
        TearDown();
        SetUp();
        // Has to come after SetUp, which puts the format back to vertical and clears the flags.
        formatPbyte = c.format;
        select(c.selected);
        select(c.twos, 2);
        // maskcheck is still 0 here even in the masked rows: the argument decides whether the mask
        // applies, not the global.
        PrintRecord(0, c.second, c.mask_mode);
        EXPECT_EQ(bytes(), c.expected);
    }
}

// One call of TwoColOutput; label is the name of the field, printed before both values when names
// is set.
struct TwoColCase {
    const char *name;
    bool names;
    std::string label;
    std::string left, right;
    std::string expected;
};

TEST_F(PrintBytes, TwoColumnCellsTable) {
    // A left cell holds at most 39 characters, name included, and a right cell 37. So a
    // 37-character name leaves room for "Co" of "Coin" on the left and for nothing of "Stamp" on
    // the right, while a 38-character name is dropped on the right and the value printed alone.
    const std::string l45(45, 'L'), r45(45, 'R'), n38(38, 'N'), n37(37, 'N');
    const std::vector<TwoColCase> cases = {
        {"Coin and Stamp", false, "Kind", "Coin", "Stamp", "Coin" + sp(37) + "Stamp" + E},
        {"45-character comments: 39 and a space, then 37", false, "Note", l45, r45,
         std::string(39, 'L') + " " + std::string(37, 'R') + E},
        {"a left value that just fits is padded to column 41", false, "Note", std::string(39, 'L'),
         "R", std::string(39, 'L') + sp(2) + "R" + E},
        {"a 38-character name goes in the left column only", true, n38, "Coin", "Stamp",
         n38 + "C " + "Stamp" + E},
        {"a 37-character name fills the right column", true, n37, "Coin", "Stamp",
         n37 + "Co " + n37 + E},
        {"names and empty values", true, "Kind", "", "", "Kind" + sp(37) + "Kind" + E},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        formatPbyte = static_cast<std::uint8_t>(PRINT_TWOCOLUMN | (c.names ? PRINT_NAMES : 0));
        // The label goes into index 12 because the call below passes field number 13.
        put(field[12], sizeof field[12], c.label);
        TwoColOutput(c.left.c_str(), c.right.c_str(), 13);
        EXPECT_EQ(bytes(), c.expected);
        // A two-column line is complete in itself, so it must not leave a column behind for the
        // horizontal layout to continue from.
        EXPECT_EQ(printpos, 0);
    }
}

// One call of HorizOutput; before and after are the values of printpos, the column reached on the
// current line.
struct HorizCase {
    const char *name;
    bool names;
    std::int16_t before;
    std::string text;
    std::string expected;
    std::int16_t after;
};

TEST_F(PrintBytes, HorizontalWrappingTable) {
    const std::string x76(76, 'X');
    // An item takes 3 spaces plus its length and moves to a new line if that would reach 79:
    // "Coin" from 71 ends at 78 and stays, from 72 it moves. After a name 3 more columns are
    // counted, so "Year" from 70 prints up to 77 but leaves 80, and "1921" wraps. This is also why
    // name and value from 0 end at 17 though only 14 characters are printed.
    const std::vector<HorizCase> cases = {
        {"first item", false, 0, "Coin", "   Coin", 7},
        {"ends at column 78", false, 71, "Coin", "   Coin", 78},
        {"would reach column 79: new line", false, 72, "Coin", E + "   Coin", 7},
        {"longer than a line: written whole on a new line", false, 0, x76, E + "   " + x76, 79},
        {"name and value", true, 0, "1921", "   Year   1921", 17},
        {"the name counts three more columns than it prints", true, 70, "1921",
         "   Year" + E + "   1921", 7},
        {"the name starts a new line", true, 72, "1921", E + "   Year   1921", 17},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        formatPbyte = static_cast<std::uint8_t>(PRINT_HORIZONTAL | (c.names ? PRINT_NAMES : 0));
        // Set after SetUp, which returns the column to 0.
        printpos = c.before;
        numlines = 5;
        HorizOutput(c.text.c_str(), 3);
        EXPECT_EQ(bytes(), c.expected);
        EXPECT_EQ(printpos, c.after);
    }
}

TEST_F(PrintBytes, HeaderAndEmptyHeader) {
    // Besides returning 1, PrinterOK writes the page header to the open stream. The header has
    // four line ends and leaves numlines at 5, the value SetUp uses for tests that print without a
    // header.
    ASSERT_EQ(PrinterOK(), 1);
    EXPECT_EQ(bytes(), E + E + "Test Header" + E + E);
    EXPECT_EQ(numlines, 5);

    TearDown();
    SetUp();
    collname[0] = '\0';
    ASSERT_EQ(PrinterOK(), 1);
    EXPECT_EQ(bytes(), E + E + E + E);
}

TEST_F(PrintBytes, AddSpacesWritesNothingForZeroOrLess) {
    AddSpaces(0);
    AddSpaces(-3);
    AddSpaces(2);
    EXPECT_EQ(bytes(), "  ");
}

TEST_F(PrintBytes, PageLengthTenBreaksAfterTheFifthLineThenEveryNinth) {
    maxprnlines = 10;
    ASSERT_EQ(PrinterOK(), 1);
    PrintRecord(0, 1, 0);
    PrintJobEnd();
    std::string expected = E + E + "Test Header" + E + E;
    for (int i = 0; i < 5; ++i)
        expected += coin_vertical[static_cast<std::size_t>(i)];
    expected += "\f" + E;
    // The second page: its empty line, then 9 printed lines.
    for (int i = 5; i < 13; ++i)
        expected += coin_vertical[static_cast<std::size_t>(i)];
    expected += E + "\f" + E;
    expected += E + "\f";
    EXPECT_EQ(bytes(), expected);
}

// Three selected fields and the two closing line ends make exactly five lines, so the page breaks
// at the end of the record. PrintJobEnd still adds its own form feed, and the last page holds just
// one empty line.
TEST_F(PrintBytes, FinalFormFeedRightAfterAPageBreakWhenThePageIsExactlyFull) {
    maxprnlines = 10;
    maskcheck = 1;
    select({1, 9, 13});
    ASSERT_EQ(PrinterOK(), 1);
    PrintRecord(0, 1, maskcheck);
    PrintJobEnd();
    EXPECT_EQ(bytes(), E + E + "Test Header" + E + E + L("     Coin") +
                           L("     "
                             "     12.50") +
                           L("      Nice") + E + E + "\f" + E + "\f");
}

TEST_F(PrintBytes, FirstPageOf66HoldsTheHeaderAndSixtyOneLines) {
    ASSERT_EQ(PrinterOK(), 1);
    // With every flag 0 and the mask on, each record is two empty lines.
    maskcheck = 1;
    // 31 records give 62 line ends. The count goes from 5 to 66 after 61 of them, so the last one
    // falls on the second page, behind that page's own empty line.
    for (int i = 0; i < 31; ++i)
        PrintRecord(0, 1, maskcheck);
    const std::string out = bytes();
    const auto first_break = out.find('\f');
    ASSERT_NE(first_break, std::string::npos);
    int line_ends = 0;
    // Steps by 2 because a line end is two characters. When no more are found, find returns npos,
    // which is larger than first_break and ends the loop.
    for (std::size_t at = out.find(E); at < first_break; at = out.find(E, at + 2))
        ++line_ends;
    EXPECT_EQ(line_ends, 4 + 61); // 65 lines on the first page
    EXPECT_EQ(out.substr(first_break), "\f" + E + E);
}

// Slot numbers below and beyond the store must print as empty text instead of reading outside it.
// The two selected fields give only their 3 leading spaces each, hence six; even the year prints
// nothing rather than 0.
TEST_F(PrintBytes, SlotOutsideTheStorePrintsEmptyValues) {
    formatPbyte = PRINT_HORIZONTAL;
    maskcheck = 1;
    select({1, 3});
    PrintRecord(-1, 2000, maskcheck);
    EXPECT_EQ(bytes(), L("      ") + E);
}

} // namespace

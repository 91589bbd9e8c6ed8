// Whole numbers read from text: the blanks that may come first and what
// becomes of a number beyond 16 bits are the reader's choice.
#include <gtest/gtest.h>

#include <string>

#include "collection/number_rules.h"

namespace {

struct DecimalCase {
    const char *text;
    int any_low;  // any white space first, low 16 bits kept (the record editor)
    int tabs_low; // spaces and tabs first, low 16 bits kept (the search)
    int any_held; // any white space first, held in range (a pick-list count)
};

const DecimalCase kDecimalCases[] = {
    {"", 0, 0, 0},
    {"abc", 0, 0, 0},
    {"12", 12, 12, 12},
    {"12abc", 12, 12, 12},
    {"+12", 12, 12, 12},
    {"-7", -7, -7, -7},
    {" \t-7", -7, -7, -7},
    {"\r\n 42", 42, 0, 42},
    {"\v\f9", 9, 0, 9},
    {"- 5", 0, 0, 0},
    {"--5", 0, 0, 0},
    {"32767", 32767, 32767, 32767},
    {"32768", -32768, -32768, 32767},
    {"-32768", -32768, -32768, -32768},
    {"-32769", 32767, 32767, -32768},
    {"40000", -25536, -25536, 32767},
    {"65537", 1, 1, 32767},
    {"99999999999999999999", -1, -1, 32767},
    {"-99999999999999999999", 1, 1, -32768},
    {"1e2", 1, 1, 1},
    {"0x10", 0, 0, 0},
    {"007", 7, 7, 7},
    {"1 2", 1, 1, 1},
};

} // namespace

TEST(Decimal, EachReaderKeepsItsBlanksAndItsRange) {
    for (const DecimalCase &c : kDecimalCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(parse_decimal(c.text, Blanks::any_space, Beyond16::low_bits), c.any_low);
        EXPECT_EQ(parse_integer(c.text), c.any_low);
        EXPECT_EQ(parse_decimal(c.text, Blanks::spaces_and_tabs, Beyond16::low_bits), c.tabs_low);
        EXPECT_EQ(parse_decimal(c.text, Blanks::any_space, Beyond16::held), c.any_held);
    }
}

// What the editor stores for typed text, and the words and spellings the
// panel shows for stored numbers. No screen is needed for these.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "viewedit/viewedit.h"

using namespace hoardix;

namespace {

// Feeds typed text straight to AssignField and compares what lands in the global record arrays,
// then checks how stored grades and spelling numbers are turned into words. AssignField writes to
// the slot in RecordNum, and the row number picks the field and with it the parsing rule. The
// fixture allocates and erases the store and selects slot 0 before each test, so the tests can
// rely on the blank record's values. The lookups take a slot, so their tests store a number there
// first.
class FieldRules : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running on arrays that were not allocated.
        ASSERT_EQ(allocate_record_store(), 1);
        erase_data_file(0);
        RecordNum = 0;
    }
};

struct IntegerCase {
    const char *typed;
    int stored;
};

TEST_F(FieldRules, WholeNumbersKeepTheirLow16Bits) {
    // Reading stops at the first character that does not fit, so 12.9 gives 12 and 0x1F gives 0. A
    // sign must stand directly before its digits. Larger values wrap: 70000 - 65536 = 4464, and
    // 32768 becomes -32768.
    const IntegerCase cases[] = {
        {"1995x", 1995}, {"abc", 0},   {"70000", 4464},   {"-70000", -4464},
        {"  -12", -12},  {"+7", 7},    {"32768", -32768}, {"99999999999999999999", -1},
        {"- 5", 0},      {"12.9", 12}, {"", 0},           {"0x1F", 0},
    };
    // 10^20 - 1: 2^16 divides 10^20, so its low 16 bits are all ones.
    for (const auto &c : cases) {
        // Slot 0 is reused, so a text without digits must really store 0: abc follows 1995x and
        // would otherwise leave 1995 behind.
        AssignField(c.typed, 3);
        EXPECT_EQ(mfgyear[0], c.stored) << "year typed as '" << c.typed << "'";
        AssignField(c.typed, 8);
        EXPECT_EQ(date[0], c.stored) << "date typed as '" << c.typed << "'";
    }
}

struct AmountCase {
    const char *typed;
    float stored;
};

TEST_F(FieldRules, AmountsAreSinglePrecisionDecimals) {
    // An unfinished exponent is dropped, so 1.5e is 1.5, while -.5e1 is -5. Words such as inf and
    // hexadecimal forms count as 0, and amounts beyond the float range stop at its limits.
    const AmountCase cases[] = {
        {"12.345", 12.345f}, {"2.675", 2.675f}, {"abc", 0.0f},     {"-.5e1", -5.0f},
        {".5", 0.5f},        {"1.5e", 1.5f},    {"  7", 7.0f},     {"inf", 0.0f},
        {"nan", 0.0f},       {"0x10", 0.0f},    {"1e39", FLT_MAX}, {"-1e39", -FLT_MAX},
        {"3 apples", 3.0f},
    };
    for (const auto &c : cases) {
        for (std::int16_t row : {6, 9, 10, 12}) {
            AssignField(c.typed, row);
            // The four amount rows go to different arrays but must follow one rule.
            const float got = row == 6    ? pct_org[0]
                              : row == 9  ? price[0]
                              : row == 10 ? value[0]
                                          : stock[0];
            // Exact comparison is intended: the stored float must be the very one the compiler
            // makes from the same decimal.
            EXPECT_EQ(got, c.stored) << "row " << row << " typed as '" << c.typed << "'";
        }
    }
    // What the panel then shows: two decimals of the stored float.
    char text[32];
    std::snprintf(text, sizeof text, "%10.2f", static_cast<double>(12.345f));
    EXPECT_STREQ(text, "     12.35");
    std::snprintf(text, sizeof text, "%10.2f", static_cast<double>(2.675f));
    EXPECT_STREQ(text, "      2.67");
}

TEST_F(FieldRules, TextsAreCutToTheirBuffers) {
    // Seventy characters exceed both buffers. AssignField itself cuts at 23 for the type and 59
    // for the comment, later than the 20 and 50 the entry field accepts.
    const std::string long_text(70, 'x');
    AssignField(long_text.c_str(), 1);
    EXPECT_EQ(std::string(type[0]), std::string(23, 'x'));
    AssignField(long_text.c_str(), 13);
    EXPECT_EQ(std::string(comment[0]), std::string(59, 'x'));
    AssignField("Box 3", 11);
    EXPECT_STREQ(loc[0], "Box 3");
    AssignField("Mint", 5);
    EXPECT_STREQ(mfg[0], "Mint");
    AssignField("Indian Head", 2);
    EXPECT_STREQ(desc[0], "Indian Head");
}

TEST_F(FieldRules, PickListRowsAndUnknownRowsAreIgnored) {
    // Rows 4 and 7 are set from pick lists and the others lie outside 1 to 13. The text 3 would be
    // a valid choice, so unchanged fields show that it was ignored.
    for (std::int16_t row : {4, 7, 0, 14, -1})
        AssignField("3", row);
    EXPECT_EQ(period[0], 1);
    EXPECT_EQ(cond[0], 1);
    EXPECT_STREQ(type[0], "-");
    EXPECT_EQ(mfgyear[0], 0);
    AssignField(nullptr, 1);
    EXPECT_STREQ(type[0], "-");
}

TEST_F(FieldRules, ConditionWords) {
    const struct {
        int grade;
        const char *word;
    } cases[] = {{1, "Poor"},      {2, "Fair"}, {3, "Good"}, {4, "Very Good"},
                 {5, "Excellent"}, {0, "NA"},   {6, "NA"},   {-3, "NA"}};
    for (const auto &c : cases) {
        // The argument of get_condition is the slot, not the grade, so the grade is stored in slot
        // 5 first.
        cond[5] = static_cast<std::int16_t>(c.grade);
        EXPECT_STREQ(get_condition(5), c.word) << c.grade;
    }
    // These are the slots just before and just after the store; they must give the fallback word
    // without an array being read out of bounds.
    EXPECT_STREQ(get_condition(-1), "NA");
    EXPECT_STREQ(get_condition(STORE_SLOTS), "NA");
}

TEST_F(FieldRules, SpellingsOutsideTheLoadedListShowNothing) {
    const std::string list = "3\r\nProof\r\nMint\r\nCirculated\r\n";
    read_support_bytes(list.data(), list.size());
    // maxsupport is one more than the number of spellings loaded, so valid numbers run from 1 to
    // maxsupport - 1 and 4 already shows nothing.
    ASSERT_EQ(maxsupport, 4);
    const struct {
        int number;
        const char *text;
    } cases[] = {{1, "Proof"}, {2, "Mint"}, {3, "Circulated"}, {0, ""},    {4, ""},
                 {59, ""},     {60, ""},    {-1, ""},          {32767, ""}};
    for (const auto &c : cases) {
        period[7] = static_cast<std::int16_t>(c.number);
        EXPECT_STREQ(get_period(7), c.text) << c.number;
    }
    EXPECT_STREQ(get_period(-1), "");
    EXPECT_STREQ(get_period(STORE_SLOTS), "");
}

} // namespace

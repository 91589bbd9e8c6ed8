// Matching rules of the search and the hit list they narrow, run on the
// record store alone, without a screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "collection/hoardix_finance.h"
#include "collection/record_store.h"
#include "search/search.h"
#include "support/store_records.h"

using namespace hoardix;

namespace {

// One record as far as a case needs it; the other fields stay blank.
struct Rec {
    // The order of the members matters, because the table below fills them by position:
    // Rec{"Coin", "", 0, 1, 5} sets cond to 5.
    const char *type = "Coin";
    const char *desc = "";
    std::int16_t mfgyear = 0;
    std::int16_t period = 1;
    std::int16_t cond = 1;
    std::int16_t date = 0;
    float price = 0, value = 0, pct_org = 0, stock = 0;
    const char *comment = "";
};

// Loads the records into slots 0 to n - 1 and sums the file's value.
void load(const std::vector<Rec> &recs) {
    // The total has to be worked out after the records are in place, since the percentage of the
    // file (field 13) depends on it and would otherwise use the sum of an earlier case.
    th::load_records(recs);
    GlobalFinance();
}

// sba is the index of the last hit, not their number, so -1 gives an empty result.
std::vector<int> hits() {
    std::vector<int> out;
    for (int i = 0; i <= sba; ++i)
        out.push_back(searchbase[i]);
    return out;
}

// Runs one criterion as the criteria window leaves it.
void criterion(std::int16_t field, std::int16_t code, const char *text, float low = 0,
               std::int16_t pick = 0) {
    // Clearing the buffer and copying at most one byte less than its size keeps the text
    // terminated. For SEARCH_RANGE the text is the high end and GlobalFloat the low end; pick-list
    // fields compare with GlobalInt instead.
    std::memset(GlobalText, 0, sizeof GlobalText);
    std::strncpy(GlobalText, text, sizeof GlobalText - 1);
    GlobalFloat = low;
    GlobalInt = pick;
    ApplySearchCriterion(field, code);
}

Rec priced(float p) {
    Rec r;
    r.price = p;
    return r;
}
Rec valued(float p, float v) {
    Rec r;
    r.price = p;
    r.value = v;
    return r;
}
Rec described(const char *d) {
    Rec r;
    r.desc = d;
    return r;
}
// The year made is searched as field 2 and the year bought as field 7, so one set of records
// serves both.
Rec years(std::int16_t made, std::int16_t bought) {
    Rec r;
    r.mfgyear = made;
    r.date = bought;
    return r;
}

// The list as the program starts, taken before any test runs (the list is
// zero-initialized, which comes before every initializer run at start-up),
// so that the tests may run in any order.
const std::int16_t sba_at_start = sba;
const std::int16_t first_hit_at_start = searchbase[0];

} // namespace

// An sba of 0 means one hit, here slot 0. The list at start is therefore not empty, which would be
// -1.
TEST(HitList, BeforeAnySearchNamesSlotZeroOnce) {
    EXPECT_EQ(sba_at_start, 0);
    EXPECT_EQ(first_hit_at_start, 0);
}

// The entries beyond the last hit are checked up to SEARCH_BASE_SIZE, so hits left by a longer
// earlier list would be noticed.
TEST(HitList, ResetHoldsEverySlotOfTheFileAndNothingElse) {
    load({Rec{}, Rec{}, Rec{}, Rec{}, Rec{}});
    ResetSearchBase();
    EXPECT_EQ(sba, 4);
    EXPECT_EQ(hits(), (std::vector<int>{0, 1, 2, 3, 4}));
    for (int i = 5; i < SEARCH_BASE_SIZE; ++i)
        ASSERT_EQ(searchbase[i], SEARCH_EMPTY) << i;
}

TEST(HitList, CompactionKeepsOrder) {
    for (int i = 0; i < SEARCH_SLOTS; ++i)
        searchbase[i] = SEARCH_EMPTY;
    searchbase[0] = 0;
    searchbase[2] = 5;
    searchbase[4] = 9;
    // The return value is the index of the last hit after closing the gaps, so three hits give 2.
    EXPECT_EQ(CleanSearchBase(), 2);
    EXPECT_EQ(searchbase[0], 0);
    EXPECT_EQ(searchbase[1], 5);
    EXPECT_EQ(searchbase[2], 9);
    EXPECT_EQ(searchbase[3], SEARCH_EMPTY);
}

TEST(HitList, AFullFileIsSearchedWhole) {
    // Only the record in the very last slot has the price looked for, so a loop that stops one
    // short, in the reset or in the matching, loses it.
    std::vector<Rec> recs(SEARCH_SLOTS, priced(1));
    recs[SEARCH_SLOTS - 1].price = 7;
    load(recs);
    ResetSearchBase();
    EXPECT_EQ(sba, SEARCH_SLOTS - 1);
    criterion(8, SEARCH_MATCH, "7");
    EXPECT_EQ(hits(), (std::vector<int>{SEARCH_SLOTS - 1}));
    EXPECT_EQ(searchbase[1], SEARCH_EMPTY);
}

struct MatchCase {
    const char *name;
    std::vector<Rec> recs;
    // The field numbers used in the table are 0 type, 1 desc, 2 mfgyear, 3 period, 6 cond, 7 date,
    // 8 price, 11 stock, 13 share of the file's value, 14 value as a percentage of price and 15
    // value minus price.
    std::int16_t field, code;
    const char *text;
    float low;
    std::int16_t pick;
    std::vector<int> kept;
};

class Matching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Matching, KeepsExactlyTheExpectedSlots) {
    const MatchCase &c = GetParam();
    // A criterion only narrows the hits already listed, so each case loads its own records and
    // resets the list before applying one.
    load(c.recs);
    ResetSearchBase();
    criterion(c.field, c.code, c.text, c.low, c.pick);
    EXPECT_EQ(hits(), c.kept);
    EXPECT_EQ(sba, static_cast<int>(c.kept.size()) - 1);
}

// The first three hold "ab" at the start, at the end and in mixed case; the blank in "a b" and the
// empty text must keep the last two out.
const std::vector<Rec> kTexts = {described("Abbey"), described("CRAB"), described("slab"),
                                 described("a b"), described("")};
// Texts in code page 850: Münze, MÜNZE, Munze, Étude, étude, Straße,
// STRASSE, Øre, £5.
const std::vector<Rec> kLetters = {described("M\x81nze"),
                                   described("M\x9ANZE"),
                                   described("Munze"),
                                   described("\x90tude"),
                                   described("\x82tude"),
                                   described("Stra\xE1"
                                             "e"),
                                   described("STRASSE"),
                                   described("\x9Bre"),
                                   described("\x9C"
                                             "5")};
// Only the operand loses its fraction, not the record. MATCH 10.5 becomes 10 and finds 10.00 but
// neither 10.01 nor 10.50, and LESS 10.99 keeps just 9.99 and 10.00.
const std::vector<Rec> kPrices = {priced(9.99f), priced(10.00f), priced(10.01f), priced(10.50f)};
// The year -25536 is 40000 - 65536, which is what 40000 becomes in a signed 16-bit number, so a
// search for 40000 finds this record.
const std::vector<Rec> kYears = {years(1989, 1), years(1990, 3), years(1995, 4), years(1996, 5),
                                 years(-25536, 6)};
// As percentages of the price these are 160, 90 and 100, and the last two have no positive price,
// so field 14 keeps them whatever the operand. As amounts of change they are 60, -10, 0, 80 and
// 15.
const std::vector<Rec> kChanges = {valued(100, 160), valued(100, 90), valued(50, 50), valued(0, 80),
                                   valued(-5, 10)};

// The arguments of a case are name, records, field, code, text, low end, pick and expected slots.
// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. A string is split after a hex escape where the next character would otherwise be
// read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, Matching,
    ::testing::Values(
        MatchCase{"TextContainedAnyCase", kTexts, 1, SEARCH_MATCH, "ab", 0, 0, {0, 1, 2}},
        // Text fields are matched by containment whatever the code.
        MatchCase{"TextIgnoresCode", kTexts, 1, SEARCH_LESS, "AB", 0, 0, {0, 1, 2}},
        MatchCase{"TextOnType",
                  {Rec{"Coin"}, Rec{"Stamp"}, Rec{"coins"}},
                  0,
                  SEARCH_MATCH,
                  "COIN",
                  0,
                  0,
                  {0, 2}},
        // Letters beyond ASCII match in either case; nothing else changes.
        MatchCase{"SmallLetterBeyondAscii", kLetters, 1, SEARCH_MATCH, "\x81nz", 0, 0, {0, 1}},
        MatchCase{"CapitalBeyondAscii", kLetters, 1, SEARCH_MATCH, "M\x9An", 0, 0, {0, 1}},
        MatchCase{"AccentsCount", kLetters, 1, SEARCH_MATCH, "unz", 0, 0, {2}},
        MatchCase{"FirstLetterBeyondAscii", kLetters, 1, SEARCH_MATCH, "\x82T", 0, 0, {3, 4}},
        MatchCase{"SharpSHasNoCapital", kLetters, 1, SEARCH_MATCH, "\xE1", 0, 0, {5}},
        MatchCase{"SharpSIsNotSS", kLetters, 1, SEARCH_MATCH, "ss", 0, 0, {6}},
        MatchCase{"SlashedO",
                  kLetters,
                  1,
                  SEARCH_MATCH,
                  "\x9B"
                  "R",
                  0,
                  0,
                  {7}},
        MatchCase{"PoundSign", kLetters, 1, SEARCH_MATCH, "\x9C", 0, 0, {8}},
        MatchCase{"LessKeepsEqual", kPrices, 8, SEARCH_LESS, "10", 0, 0, {0, 1}},
        MatchCase{"LessDropsFraction", kPrices, 8, SEARCH_LESS, "10.99", 0, 0, {0, 1}},
        MatchCase{"MoreKeepsEqual", kPrices, 8, SEARCH_MORE, "10", 0, 0, {1, 2, 3}},
        MatchCase{"MatchDropsFraction", kPrices, 8, SEARCH_MATCH, "10.5", 0, 0, {1}},
        MatchCase{"RangeBothEndsIn", kPrices, 8, SEARCH_RANGE, "10", 9.5f, 0, {0, 1}},
        MatchCase{"RangeLowAboveHigh", kYears, 7, SEARCH_RANGE, "3", 5, 0, {}},
        MatchCase{"RangeOfYearsTruncated", kYears, 2, SEARCH_RANGE, "1995.9", 1990.7f, 0, {1, 2}},
        MatchCase{"WholeNumberLow16Bits", kYears, 2, SEARCH_MATCH, "40000", 0, 0, {4}},
        MatchCase{
            "FloatLow16Bits", {priced(-25536), priced(40000)}, 8, SEARCH_MATCH, "40000", 0, 0, {0}},
        MatchCase{"NoDigitsIsZero", {years(0, 0), years(1, 1)}, 7, SEARCH_MATCH, "abc", 0, 0, {0}},
        MatchCase{"LeadingBlanksAndSign", kYears, 7, SEARCH_LESS, "  +4x", 0, 0, {0, 1, 2}},
        MatchCase{"PickListIgnoresCode",
                  {Rec{"Coin", "", 0, 2}, Rec{"Coin", "", 0, 3}, Rec{"Coin", "", 0, 2}},
                  3,
                  SEARCH_LESS,
                  "",
                  0,
                  2,
                  {0, 2}},
        MatchCase{"ConditionExact",
                  {Rec{"Coin", "", 0, 1, 5}, Rec{"Coin", "", 0, 1, 4}},
                  6,
                  SEARCH_MATCH,
                  "",
                  0,
                  5,
                  {0}},
        // 160 of 100 paid is 160 percent of the price, not a change of 60.
        MatchCase{
            "PctgValueChangeIsShareOfPrice", kChanges, 14, SEARCH_MATCH, "160", 0, 0, {0, 3, 4}},
        MatchCase{"PctgValueChangeKeepsUnpriced", kChanges, 14, SEARCH_MORE, "1000", 0, 0, {3, 4}},
        MatchCase{"AmountOfChangeFellOrSame", kChanges, 15, SEARCH_LESS, "0", 0, 0, {1, 2}},
        MatchCase{"AmountOfChangeRange", kChanges, 15, SEARCH_RANGE, "80", 15, 0, {0, 3, 4}},
        // 10 of a file worth 40 (10 + 30) is 25 percent.
        MatchCase{"PctgOfFile", {valued(0, 10), valued(0, 30)}, 13, SEARCH_MATCH, "25", 0, 0, {0}},
        MatchCase{"PctgOfFileWorthlessKeepsAll",
                  {valued(5, 0), valued(9, 0)},
                  13,
                  SEARCH_MATCH,
                  "99",
                  0,
                  0,
                  {0, 1}},
        MatchCase{
            "StockAndPctOrg",
            {Rec{"Coin", "", 0, 1, 1, 0, 0, 0, 3.5f, 7}, Rec{"Coin", "", 0, 1, 1, 0, 0, 0, 4, 2}},
            11,
            SEARCH_MORE,
            "3",
            0,
            0,
            {0}}),
    [](const ::testing::TestParamInfo<MatchCase> &p) { return std::string(p.param.name); });

TEST(Criteria, CombineByAnd) {
    // There is no reset between the criteria, so each works on what the one before left. Slots 0,
    // 1 and 3 were made in 1990; of these only slot 1, bought in 2000, lies within 1995 to 2004,
    // and MORE 2001 then drops it too.
    load({years(1990, 1990), years(1990, 2000), years(1980, 2000), years(1990, 2005)});
    ResetSearchBase();
    criterion(2, SEARCH_MATCH, "1990");
    EXPECT_EQ(hits(), (std::vector<int>{0, 1, 3}));
    criterion(7, SEARCH_RANGE, "2004", 1995);
    EXPECT_EQ(hits(), (std::vector<int>{1}));
    criterion(7, SEARCH_MORE, "2001");
    EXPECT_EQ(hits(), (std::vector<int>{}));
    EXPECT_EQ(sba, -1);
    // An empty list stays empty; the entries beyond read as empty.
    criterion(2, SEARCH_LESS, "9999");
    EXPECT_EQ(sba, -1);
    EXPECT_EQ(searchbase[0], SEARCH_EMPTY);
}

TEST(Criteria, UnterminatedOperandIsReadWithinItsBuffer) {
    load({described("1111111111111111111111111"), described("x")});
    ResetSearchBase();
    // This fills the whole buffer and leaves no terminating zero. The criterion() helper would put
    // one in, so ApplySearchCriterion is called directly.
    std::memset(GlobalText, '1', sizeof GlobalText);
    ApplySearchCriterion(1, SEARCH_MATCH);
    EXPECT_EQ(sba, -1); // 24 ones are more than the 23 a text can hold
}

TEST(Operands, ParsingIsLenient) {
    struct {
        const char *text;
        int whole;
        double number;
    } cases[] = {{"", 0, 0},
                 {"12abc", 12, 12},
                 {" -7", -7, -7},
                 {"40000", -25536, 40000},
                 {"1e2", 1, 100},
                 {"0x10", 0, 0},
                 {"inf", 0, 0},
                 {".5", 0, 0.5},
                 {"99999999999999999999", -1, 1e20}};
    for (const auto &c : cases) {
        // The whole number stops at the first character that is not a digit and keeps the low 16
        // bits: "1e2" gives 1, where the floating-point reading gives 100. The 20 nines give -1,
        // the low 16 bits of the largest long. Hexadecimal and "inf" are not understood by either
        // routine and give 0.
        EXPECT_EQ(parse_search_long(c.text), c.whole) << c.text;
        EXPECT_DOUBLE_EQ(parse_search_float(c.text), c.number) << c.text;
    }
    // The fraction is cut towards zero and the low 16 bits are kept: 65537.5 becomes 65537, and
    // less 65536 that is 1. 1e30 fits no 64-bit integer, and a plain cast of it would be
    // undefined, so its result of 0 is pinned here.
    EXPECT_EQ(search_trunc16(-3.9), -3);
    EXPECT_EQ(search_trunc16(65537.5), 1);
    EXPECT_EQ(search_trunc16(1e30), 0);
}

// The bytes of the files the utilities write (the comma-separated export,
// the modem file, the new data file of Copy and Move) and the figures of the
// statistics box and the plots, worked out from records put into the store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "collection/data_file.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "print/print.h"
#include "search/search.h"
#include "support/store_records.h"
#include "utils/utils.h"
#include "utils_fixture.h"

using namespace hoardix;

namespace {

using ut::Rec;

// The store holds exactly these records (the slots after them blank), type
// A with the fixture's labels and pick list, and the hit list names hits.
void load(const std::vector<Rec> &recs, const std::vector<int> &hits = {}) {
    // Start every test here: the store, the type letter, the labels, the pick list and the hit
    // list are program globals, so whatever an earlier test left must be overwritten.
    th::load_records(recs);
    std::strcpy(suppletter, "A");
    // The case "one blank record" of the averages test passes no records and so runs with this
    // zero.
    if (recs.empty())
        filecount = 0;
    const std::string labels = ut::fixture("FIELDS.00A");
    read_fieldtype_bytes(labels.data(), labels.size());
    const std::string picks = ut::fixture("support.00A");
    read_support_bytes(picks.data(), picks.size());
    // The whole list is blanked first, so a shorter hit list leaves no slot numbers of an earlier
    // test behind it.
    for (int i = 0; i < SEARCH_BASE_SIZE; ++i)
        searchbase[i] = SEARCH_EMPTY;
    for (std::size_t i = 0; i < hits.size(); ++i)
        searchbase[i] = static_cast<std::int16_t>(hits[i]);
    // sba is the index of the last hit, not their count: two hits give 1, none gives -1. The size
    // is made an int before the subtraction, so that an empty list does not wrap around.
    sba = static_cast<std::int16_t>(static_cast<int>(hits.size()) - 1);
}

// flags needs at least MASK_FIELDS entries, as they are read without a bounds check. Positions
// follow the order of the modem lines: 0 is Type, 3 Finish, 6 Condition, 8 Price, 12 Notes.
void set_mask(const std::vector<int> &flags) {
    for (int i = 0; i < MASK_FIELDS; ++i)
        maskdata[i] = static_cast<std::int16_t>(flags[static_cast<std::size_t>(i)]);
}

// The base record of nearly all tests. Its location holds a comma and quotes to show how the
// export treats them, and its value has a third decimal to show rounding. Condition 3 and period 2
// come out as "Good" and "Uncirculated" through the fixture's pick list.
Rec lincoln() {
    Rec r;
    r.type = "Cent";
    r.desc = "Lincoln";
    r.mfg = "Mint";
    r.loc = "Box, \"3\"";
    r.comment = "no quotes escaped";
    r.mfgyear = 1909;
    r.period = 2;
    r.date = 1985;
    r.cond = 3;
    r.stock = 1;
    r.price = 12.5;
    r.value = 1234.567;
    return r;
}

// r is a copy, so the caller's record stays as it was, and all fields but these three keep their
// values.
Rec with(Rec r, const char *t, double p, double v) {
    r.type = t;
    r.price = p;
    r.value = v;
    return r;
}

} // namespace

TEST(DbfExport, LinesHoldTheValuesInFileOrderWithFixedWidthAmounts) {
    // The middle record's one-character type keeps it out, as it does from
    // the collection file.
    load({lincoln(), with(lincoln(), "X", 1, 1), with(lincoln(), "Dime", -12, 12345.678)});
    // Amounts are padded to seven characters, which is a minimum and no limit: 12.5 becomes "
    // 12.50", while 12345.678 takes eight as "12345.68". Quotes inside a text are written as they
    // are, neither doubled nor escaped.
    EXPECT_EQ(dbf_file_bytes(),
              "\"Cent\",\"Lincoln\",\"Mint\",\"Box, \"3\"\",\"no quotes escaped\","
              "1909,2,1985,   0.00,3,   1.00,  12.50,1234.57\r\n"
              "\"Dime\",\"Lincoln\",\"Mint\",\"Box, \"3\"\",\"no quotes escaped\","
              "1909,2,1985,   0.00,3,   1.00, -12.00,12345.68\r\n");
}

TEST(DbfExport, AnEmptyCollectionExportsNothing) {
    load({});
    // The export has no heading line, so without records not even a line end is left.
    EXPECT_EQ(dbf_file_bytes(), "");
}

TEST(DbfExport, NameIsTheCollectionNameUpToItsDot) {
    const struct {
        const char *name;
        const char *expected;
    } cases[] = {
        {"COINS.ZDB", "COINS.DBF"},
        {"A.B.ZDB", "A.DBF"},
        {"NODOT", "NODOT.DBF"},
        // Only the first 15 characters are looked at.
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNO.DBF"},
        {"", ".DBF"},
    };
    // A.B.ZDB shows that the first dot counts, not the last. A name without a dot is used up to
    // the length limit, and an empty one leaves just the extension.
    for (const auto &c : cases)
        EXPECT_EQ(dbf_export_name(c.name), c.expected) << c.name;
}

TEST(ModemFile, MaskSelectsTheLinesAndEachRecordEndsWithTwoLineEnds) {
    Rec other = lincoln();
    other.cond = 5;
    other.period = 9; // no such spelling: an empty text
    load({lincoln(), other}, {0, 1});
    // Field 13's flag of 2 does not select it.
    set_mask({1, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 2});
    // Prices are ten characters wide here, not seven as in the export. The unknown period 9 leaves
    // the label and its blank in place, so the line is kept with nothing after it.
    EXPECT_EQ(modem_file_bytes(), "Type Cent\r\nDesc Lincoln\r\nFinish Uncirculated\r\n"
                                  "Condition Good\r\nPrice      12.50\r\n\r\n\r\n"
                                  "Type Cent\r\nDesc Lincoln\r\nFinish \r\n"
                                  "Condition Excellent\r\nPrice      12.50\r\n\r\n\r\n");
}

TEST(ModemFile, EveryFieldWithMaskFlagZero) {
    load({lincoln()});
    std::string out;
    // PrintDiskRecord is called directly, without set_mask or the hit list, and all thirteen lines
    // come out. Their order is the one the mask positions follow.
    PrintDiskRecord(out, 0, 0);
    EXPECT_EQ(out, "Type Cent\r\nDesc Lincoln\r\nMinted 1909\r\nFinish Uncirculated\r\n"
                   "Mint Mint\r\nPct       0.00\r\nCondition Good\r\nBought 1985\r\n"
                   "Price      12.50\r\nValue    1234.57\r\nLocation Box, \"3\"\r\n"
                   "Count       1.00\r\nNotes no quotes escaped\r\n\r\n\r\n");
}

TEST(ModemFile, EmptyMaskAndEmptySearch) {
    const struct {
        const char *name;
        std::vector<int> hits;
        std::string expected;
    } cases[] = {
        {"two hits, no field selected", {1, 0}, "\r\n\r\n\r\n\r\n"},
        {"nothing found", {}, ""},
        // The empty mark names no record.
        {"an empty entry", {SEARCH_EMPTY}, ""},
    };
    // A hit without selected fields still writes its two closing line ends, so two hits make four.
    // With no hits sba is -1; with the empty mark sba is 0, yet the entry is passed over.
    for (const auto &c : cases) {
        load({lincoln(), lincoln()}, c.hits);
        set_mask(std::vector<int>(MASK_FIELDS, 0));
        EXPECT_EQ(modem_file_bytes(), c.expected) << c.name;
    }
}

TEST(CopyFile, EveryHitIsWrittenWhateverItsTypeInHitListOrder) {
    const Rec dime = with(lincoln(), "Dime", 3, 4);
    const Rec x = with(lincoln(), "X", 5, 6);
    // Slot 2 comes before slot 0 in the hit list and so in the file; the Dime in slot 1 is no hit
    // and is left out. The type "X" is kept here, though the comma-separated export drops it.
    load({lincoln(), dime, x}, {2, 0});
    EXPECT_EQ(copy_file_bytes(), "A\r\n" + ut::record_lines(x) + ut::record_lines(lincoln()));
}

TEST(CopyFile, TheTypeLetterLineAloneAfterASearchThatFoundNothing) {
    load({lincoln()}, {});
    EXPECT_EQ(copy_file_bytes(), "A\r\n");
}

TEST(CopyFile, BeforeAnySearchTheFirstRecord) {
    load({lincoln(), with(lincoln(), "Dime", 3, 4)});
    // The hit list as the program starts: entry 0 names slot 0.
    for (int i = 0; i < SEARCH_BASE_SIZE; ++i)
        searchbase[i] = 0;
    // load left sba at -1, which would mean a search without hits. With 0 just the first entry
    // counts, so slot 0 is written once although every entry names it.
    sba = 0;
    EXPECT_EQ(copy_file_bytes(), "A\r\n" + ut::record_lines(lincoln()));
}

TEST(BasicStatistics, AveragesOverAllRecordsAndUndividedTotals) {
    const struct {
        const char *name;
        std::vector<std::pair<double, double>> price_value;
        float avg_price, avg_value, avg_change;
    } cases[] = {
        {"one blank record", {}, 0, 0, 0},
        // A record with price 0 still counts among the records.
        {"10, 20 and 0", {{10, 0}, {20, 0}, {0, 0}}, 10, 0, -10},
        {"a negative total stays undivided", {{-5, 1}, {-7, 2}}, -12, 1.5, 13.5},
        {"values above prices", {{10, 30}, {20, 60}}, 15, 45, 30},
    };
    // The change is the average value less the average price. For -5 and -7 the price total -12 is
    // not divided, while the values give 3 / 2 = 1.5, so the change is 1.5 + 12 = 13.5.
    for (const auto &c : cases) {
        std::vector<Rec> recs;
        for (const auto &[p, v] : c.price_value)
            recs.push_back(with(lincoln(), "Coin", p, v));
        load(recs);
        const BasicStatsFigures f = basic_stats_figures();
        EXPECT_FLOAT_EQ(f.avg_price, c.avg_price) << c.name;
        EXPECT_FLOAT_EQ(f.avg_value, c.avg_value) << c.name;
        EXPECT_FLOAT_EQ(f.avg_change, c.avg_change) << c.name;
    }
}

namespace {

// value may be left out where a case plots prices only.
struct Bought {
    int date;
    double price;
    double value = 0;
};

// Kind 0 totals the prices by year, kind 1 the values. The store is loaded anew each time, so the
// cases of a table do not add up.
PlotFigures plot_of(const std::vector<Bought> &bought, std::int16_t kind = 0) {
    std::vector<Rec> recs;
    for (const Bought &b : bought) {
        Rec r = with(lincoln(), "Coin", b.price, b.value);
        r.date = b.date;
        recs.push_back(r);
    }
    load(recs);
    return plot_figures(kind);
}

} // namespace

TEST(Plot, NeedsASpreadOfMoreThanFourYears) {
    const struct {
        const char *name;
        std::vector<Bought> bought;
        bool spread;
        int earliest, latest;
    } cases[] = {
        {"1985 and 1989", {{1985, 1}, {1989, 1}}, false, 1985, 1989},
        {"1985 and 1990", {{1985, 1}, {1990, 1}}, true, 1985, 1990},
        // No year above 1900: the earliest stays 3000.
        {"no year", {{0, 1}, {1900, 1}}, false, 3000, 1900},
    };
    // 1989 - 1985 is 4 and too little, 1990 - 1985 is 5 and enough. The year 1900 is ignored for
    // the earliest but still counts as the latest.
    for (const auto &c : cases) {
        const PlotFigures p = plot_of(c.bought);
        EXPECT_EQ(p.spread, c.spread) << c.name;
        EXPECT_EQ(p.earliest, c.earliest) << c.name;
        EXPECT_EQ(p.latest, c.latest) << c.name;
    }
}

TEST(Plot, PositiveYearlyTotalsAreSpacedEvenlyAndScaledBetweenLowAndHigh) {
    // 1987's item cost nothing: no point for it.
    const PlotFigures p = plot_of({{1985, 60}, {1985, 40}, {1987, 0}, {1990, 300}});
    // totals has an entry for each year from the earliest on, so 1990 is at index 5 and both ends
    // count: six years. The two 1985 purchases add up to 100.
    ASSERT_TRUE(p.spread);
    EXPECT_EQ(p.years, 6);
    EXPECT_DOUBLE_EQ(p.totals[0], 100);
    EXPECT_DOUBLE_EQ(p.totals[2], 0);
    EXPECT_DOUBLE_EQ(p.totals[5], 300);
    ASSERT_EQ(p.count, 2);
    // The width of 280 is divided by the gaps between points, here one. The low lies at y 370 and
    // the high at 270, since y grows downwards. Points are spaced by their number, not by their
    // years.
    EXPECT_EQ(p.step, 280);
    EXPECT_DOUBLE_EQ(p.high, 300);
    EXPECT_DOUBLE_EQ(p.low, 100);
    EXPECT_EQ(p.x[0], 110);
    EXPECT_EQ(p.y[0], 370);
    EXPECT_EQ(p.x[1], 390);
    EXPECT_EQ(p.y[1], 270);
}

TEST(Plot, ThePointsOfEachKindAndTheirPlaces) {
    const struct {
        const char *name;
        std::vector<Bought> bought;
        std::int16_t kind;
        std::vector<int> x, y;
        double high, low;
    } cases[] = {
        // The heights are truncated: 50 of 201 is 24.87, so 24.
        {"three points",
         {{1985, 100}, {1987, 150}, {1990, 301}},
         0,
         {110, 250, 390},
         {370, 346, 270},
         301,
         100},
        {"values, not prices",
         {{1985, 1, 10}, {1990, 1, 30}, {1991, 5, 20}},
         1,
         {110, 250, 390},
         {370, 270, 320},
         30,
         10},
        // Three points step 140; the remainder of 280 / 3 is dropped.
        {"four points",
         {{1985, 1}, {1986, 2}, {1987, 3}, {1990, 4}},
         0,
         {110, 203, 296, 389},
         {370, 337, 304, 270},
         4,
         1},
        {"no positive year", {{1985, 0}, {1990, 0}}, 0, {}, {}, 0, 1000000},
        // One point and equal points have no height: they lie level on
        // the bottom line, without any division by zero.
        {"a single positive year", {{1985, 50}, {1990, 0}}, 0, {110}, {370}, 50, 50},
        {"equal points",
         {{1985, 50}, {1990, 50}, {1995, 50}},
         0,
         {110, 250, 390},
         {370, 370, 370},
         50,
         50},
    };
    // A height is (total - low) * 100 / (high - low), truncated and taken from 370. In "four
    // points", total 2 gives 33 and y 337, total 3 gives 66 and y 304. Without a positive year,
    // high and low keep their starting values 0 and 1000000.
    for (const auto &c : cases) {
        const PlotFigures p = plot_of(c.bought, c.kind);
        ASSERT_TRUE(p.spread) << c.name;
        // This must stop the test on a mismatch, because the loop below indexes the expected lists
        // up to p.count.
        ASSERT_EQ(p.count, static_cast<int>(c.x.size())) << c.name;
        for (int i = 0; i < p.count; ++i) {
            EXPECT_EQ(p.x[i], c.x[static_cast<std::size_t>(i)]) << c.name << " point " << i;
            EXPECT_EQ(p.y[i], c.y[static_cast<std::size_t>(i)]) << c.name << " point " << i;
        }
        EXPECT_DOUBLE_EQ(p.high, c.high) << c.name;
        EXPECT_DOUBLE_EQ(p.low, c.low) << c.name;
    }
}

TEST(Plot, YearsBeyondTheHundredthAreLeftOut) {
    const PlotFigures p = plot_of({{1901, 10}, {2000, 20}, {2001, 30}, {2200, 40}});
    ASSERT_TRUE(p.spread);
    EXPECT_EQ(p.latest, 2200);
    // Counting from 1901, the hundredth year is 2000, so 2001 and 2200 make no points. latest
    // still reports 2200, as only the number of years is cut.
    EXPECT_EQ(p.years, PLOT_YEARS);
    ASSERT_EQ(p.count, 2);
    EXPECT_DOUBLE_EQ(p.points[0], 10);
    EXPECT_DOUBLE_EQ(p.points[1], 20);
}

TEST(PrintoutHeader, FileHoldsTheHeaderAndALineEnd) {
    EXPECT_EQ(collname_file_bytes("Anne's coins"), "Anne's coins\r\n");
    // A header of sixty characters is written whole.
    const std::string sixty(60, 'h');
    EXPECT_EQ(collname_file_bytes(sixty.c_str()), sixty + "\r\n");
}

TEST(Plot, ExtremeValuesStayInsideTheBox) {
    // Every year the 16 bits hold, amounts at the ends of the float range
    // and not-a-number: the points still lie within the plot's box.
    std::vector<Rec> recs;
    // Value takes the amount after the one used for price, so both kinds of plot meet all six
    // amounts, on different records.
    const double amounts[] = {3.4e38, -3.4e38, 0.0, 1e-30, std::nan(""), 5.0};
    for (int i = 0; i < 1999; ++i) {
        Rec r = with(lincoln(), "Coin", amounts[i % 6], amounts[(i + 1) % 6]);
        // Steps of 33 spread the dates over the 16-bit range. From i = 1986 on the sum passes
        // 32767 and the cast wraps it to the negative end.
        r.date = static_cast<std::int16_t>(-32768 + i * 33);
        recs.push_back(r);
    }
    for (std::int16_t kind : {0, 1}) {
        load(recs);
        const PlotFigures q = plot_figures(kind);
        // Both limits are asserted before the loop, which reads x and y up to q.count.
        ASSERT_LE(q.years, PLOT_YEARS);
        ASSERT_LE(q.count, q.years);
        for (int i = 0; i < q.count; ++i) {
            EXPECT_GE(q.x[i], 110);
            EXPECT_LE(q.x[i], 390);
            EXPECT_GE(q.y[i], 270);
            EXPECT_LE(q.y[i], 370);
        }
        // The figures are not compared; the call just has to get through such amounts.
        basic_stats_figures();
        // An amount near 3.4e38 has 39 digits before the point, so these lines grow far beyond the
        // seven-character columns.
        EXPECT_FALSE(dbf_file_bytes().empty());
    }
}

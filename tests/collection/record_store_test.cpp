// The record store: blanking, presence of a record and the finance figures.
#include <gtest/gtest.h>

#include <cstring>

#include "collection/hoardix_finance.h"
#include "collection/record_store.h"
#include "collection_env.h"

using namespace hoardix;

namespace {

// A blank record is not all zeros: its type is "-" and both period and cond are 1. Since "-" is a
// single character, record_present counts such a slot as empty.
void expect_blank(int slot) {
    EXPECT_STREQ(type[slot], "-") << slot;
    EXPECT_STREQ(desc[slot], "");
    EXPECT_STREQ(mfg[slot], "");
    EXPECT_STREQ(loc[slot], "");
    EXPECT_STREQ(comment[slot], "");
    EXPECT_EQ(period[slot], 1);
    EXPECT_EQ(cond[slot], 1);
    EXPECT_EQ(mfgyear[slot], 0);
    EXPECT_EQ(date[slot], 0);
    EXPECT_EQ(price[slot], 0.0f);
    EXPECT_EQ(value[slot], 0.0f);
    EXPECT_EQ(stock[slot], 0.0f);
    EXPECT_EQ(pct_org[slot], 0.0f);
}

// Every slot gets the same full record, so a slot that erase_data_file misses, or one that it
// blanks too early, stands out in the checks that follow.
void fill_all(const ct::Rec &r) {
    for (int s = 0; s < STORE_SLOTS; ++s)
        ct::put_record(s, r);
}

} // namespace

// The second call must return 1 as well and leave type where it was. The other tests here depend
// on that: each calls allocate_record_store itself, so that it can run alone or after any other.
TEST(RecordStore, AllocationIsOnceAndForAll) {
    ASSERT_EQ(allocate_record_store(), 1);
    auto *first = type;
    EXPECT_EQ(allocate_record_store(), 1);
    EXPECT_EQ(type, first);
    // Each comment has its own 60 bytes: a 59-character comment in the last
    // slot fits and leaves its neighbour alone.
    const std::string long_comment(59, 'c');
    // Slot 1998 is written first, so a write to slot 1999 that reached down into it would change
    // "before".
    ct::put_text(comment[1998], COMMENT_SIZE, "before");
    ct::put_text(comment[1999], COMMENT_SIZE, long_comment.c_str());
    EXPECT_EQ(std::string(comment[1999]), long_comment);
    EXPECT_STREQ(comment[1998], "before");
}

TEST(RecordStore, ErasingBlanksFromTheSlotAndCopiesRecordZero) {
    ASSERT_EQ(allocate_record_store(), 1);
    // Each field differs from its blank value, so a field that is left unblanked, or not copied to
    // the clipboard, shows up.
    const ct::Rec full{"Dime", "Mercury", "Mint", "Box 1", "nice", 1941, 3, 1990, 5, 1.5f, 2, 3, 4};
    // An argument of 0 blanks everything, record zero included, and the clipboard then receives
    // the blank record. From 1 on, record zero is still "Dime" and that is what is copied. 1999
    // blanks the last slot alone, 2000 blanks none, and -7 works like 0.
    struct Case {
        int first;       // argument of erase_data_file
        int first_blank; // slots from here on are blank afterwards
        bool clip_blank; // the clipboard record is the blank record
    } cases[] = {
        {0, 0, true}, {1, 1, false}, {1999, 1999, false}, {2000, 2000, false}, {-7, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        fill_all(full);
        // Without this, "Dime" from the case before would let a call that copies nothing pass. The
        // other clipboard fields are not cleared between cases.
        std::memset(ctype, 0, sizeof ctype);
        erase_data_file(static_cast<std::int16_t>(c.first));
        // The slot just below the boundary must keep its record. For 2000 that is slot 1999, the
        // last one; for 0 and -7 there is no such slot.
        if (c.first_blank > 0) {
            EXPECT_STREQ(type[c.first_blank - 1], "Dime");
        }
        for (int s = c.first_blank; s < STORE_SLOTS; ++s)
            expect_blank(s);
        if (c.clip_blank) {
            EXPECT_STREQ(ctype, "-");
            EXPECT_EQ(cperiod, 1);
            EXPECT_EQ(ccond, 1);
            EXPECT_STREQ(ccomment, "");
            EXPECT_EQ(cvalue, 0.0f);
        } else {
            EXPECT_STREQ(ctype, "Dime");
            EXPECT_STREQ(cdesc, "Mercury");
            EXPECT_STREQ(cmfg, "Mint");
            EXPECT_STREQ(cloc, "Box 1");
            EXPECT_STREQ(ccomment, "nice");
            EXPECT_EQ(cmfgyear, 1941);
            EXPECT_EQ(cperiod, 3);
            EXPECT_EQ(cdate, 1990);
            EXPECT_EQ(ccond, 5);
            EXPECT_EQ(cpct_org, 1.5f);
            EXPECT_EQ(cstock, 2.0f);
            EXPECT_EQ(cprice, 3.0f);
            EXPECT_EQ(cvalue, 4.0f);
        }
    }
}

TEST(RecordStore, ARecordIsPresentWithTwoOrMoreTypeCharacters) {
    ASSERT_EQ(allocate_record_store(), 1);
    const struct {
        const char *type_text;
        bool present;
    } cases[] = {{"-", false}, {"X", false}, {"", false}, {"AB", true}, {"Penny", true}};
    for (const auto &c : cases) {
        ct::put_text(type[5], TEXT_FIELD_SIZE, c.type_text);
        EXPECT_EQ(record_present(5), c.present) << c.type_text;
    }
    // The indexes just outside the store, -1 and one past the last slot, count as absent, so a
    // caller gets an answer for them too.
    EXPECT_FALSE(record_present(-1));
    EXPECT_FALSE(record_present(STORE_SLOTS));
}

// GlobalFinance adds up value and price over the file, and FigureFinanceData then works out one
// record against that total, so the order of the two calls matters. With values 150 and 450 the
// total is 600: record 0 has a share of 25 percent, a gain of 150 - 100 = 50, and 50 percent on
// its price.
TEST(Finance, TotalsAndTheCurrentRecordsFigures) {
    ASSERT_EQ(allocate_record_store(), 1);
    struct Case {
        const char *what;
        std::vector<std::pair<float, float>> records; // value, price
        int slot;
        double filevalue, paidout, pctgfile, pctgchange, amountchange;
    };
    // Figures left from an earlier record: 7, 8, 9 stay where a rule keeps them.
    const Case cases[] = {
        {"one blank record changes nothing", {{0, 0}}, 0, 0, 0, 7, 8, 9},
        {"share, gain and percentage", {{150, 100}, {450, 300}}, 0, 600, 400, 25, 50, 50},
        {"a price of zero keeps the percentage",
         {{80, 0}, {520, 100}},
         0,
         600,
         100,
         80 * (100.0L / 600),
         8,
         80},
        {"a negative price keeps it too",
         {{80, -5}, {520, 100}},
         0,
         600,
         95,
         80 * (100.0L / 600),
         8,
         85},
        {"a total of zero or less changes nothing", {{-10, 5}, {10, 5}}, 1, 0, 10, 7, 8, 9},
        {"a loss is negative", {{50, 100}, {50, 100}}, 1, 100, 200, 50, -50, -50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        erase_data_file(0);
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            value[i] = c.records[i].first;
            price[i] = c.records[i].second;
        }
        // filecount is the index of the last record, not the number of records: two records give
        // 1.
        filecount = static_cast<std::int16_t>(c.records.size() - 1);
        // Set anew for each case, because the case before left its own results in these globals.
        pctgfile = 7;
        pctgchange = 8;
        amountchange = 9;
        GlobalFinance();
        FigureFinanceData(static_cast<std::int16_t>(c.slot));
        EXPECT_DOUBLE_EQ(filevalue, c.filevalue);
        EXPECT_DOUBLE_EQ(paidout, c.paidout);
        EXPECT_DOUBLE_EQ(pctgfile, c.pctgfile);
        EXPECT_DOUBLE_EQ(pctgchange, c.pctgchange);
        EXPECT_DOUBLE_EQ(amountchange, c.amountchange);
    }
}

TEST(Finance, MovingToARecordWithoutPriceKeepsTheLastPercentage) {
    ASSERT_EQ(allocate_record_store(), 1);
    erase_data_file(0);
    value[0] = 150;
    price[0] = 100;
    value[1] = 80;
    price[1] = 0;
    // Brings the total to 150 + 80 + 370 = 600. Its price stays 0 from the erase.
    value[2] = 370;
    filecount = 2;
    GlobalFinance();
    FigureFinanceData(0);
    EXPECT_DOUBLE_EQ(pctgchange, 50);
    FigureFinanceData(1);
    EXPECT_DOUBLE_EQ(amountchange, 80);
    EXPECT_DOUBLE_EQ(pctgfile, static_cast<double>(80 * (100.0L / 600)));
    EXPECT_DOUBLE_EQ(pctgchange, 50);
}

TEST(Finance, OnlySlotsUpToTheLastRecordCount) {
    ASSERT_EQ(allocate_record_store(), 1);
    erase_data_file(0);
    for (int s = 0; s < STORE_SLOTS; ++s)
        value[s] = 1;
    // Slots 0 to 9 are summed, ten in all, so the total is 10 when each value is 1.
    filecount = 9;
    GlobalFinance();
    EXPECT_DOUBLE_EQ(filevalue, 10);
    // A count beyond the store is held at its last slot.
    filecount = 3000;
    GlobalFinance();
    EXPECT_DOUBLE_EQ(filevalue, 2000);
    // Nothing is compared after these two calls; they only have to return for slots on either side
    // of the store.
    FigureFinanceData(-1);
    FigureFinanceData(2000);
    // The count is a global, so 3000 would otherwise stay behind for whichever test runs next.
    filecount = 0;
}

// The exchange sort over the record store: one pass, the whole sort, and the
// exchange of complete records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "arrange/sort.h"
#include "collection/data_file.h"
#include "collection/record_store.h"
#include "support/store_records.h"

using namespace arrange;

namespace {

// One record as the sort sees it; desc names the record in the expectations.
struct Rec {
    // The defaults make records tie on the fields a test does not set, so the order found comes
    // from the field under test.
    std::string type = "Coin";
    std::string desc;
    std::int16_t mfgyear = 0;
    // Entry numbers and grades count from 1, so the default is the first one and not 0.
    std::int16_t period = 1;
    std::string mfg;
    float pct_org = 0;
    std::int16_t cond = 1;
    std::int16_t date = 0;
    float price = 0;
    float value = 0;
    std::string loc;
    float stock = 0;
    std::string comment;
};

// Replaces the whole store with recs. suppletter is a global beside the records, so it is set to a
// known letter each time.
void load(const std::vector<Rec> &recs) {
    th::load_records(recs);
    std::strcpy(suppletter, "A");
}

std::vector<std::string> descs() {
    std::vector<std::string> out;
    // The end is inclusive because filecount is the index of the last record.
    for (int i = 0; i <= filecount; ++i)
        out.emplace_back(desc[i]);
    return out;
}

Rec named(const std::string &d) {
    Rec r;
    r.desc = d;
    return r;
}

struct SortCase {
    const char *what;
    std::int16_t field;
    std::vector<Rec> records;
    std::vector<std::string> order; // descs after the sort
};

// Builds the table of sorts; the name in desc tells afterwards where each record went.
std::vector<SortCase> sort_cases() {
    std::vector<SortCase> cases;
    auto text = [](const char *d, const char *t) {
        Rec r = named(d);
        r.type = t;
        return r;
    };
    // Texts compare by byte value: 'A' is 65, 'Z' 90 and 'a' 97, so Apple and Zebra both come
    // before apple and banana.
    cases.push_back(
        {"capitals before small letters",
         1,
         {text("a", "apple"), text("b", "Zebra"), text("c", "banana"), text("d", "Apple")},
         {"d", "b", "a", "c"}});
    // "Ab" ends first and so leads; then 'c' (99) comes before 0xE9 (233). Compared as signed
    // chars 0xE9 would be -23 and wrongly come before 'c'.
    cases.push_back({"prefix first, bytes above 127 after letters",
                     1,
                     {text("a", "Ab\xE9"), text("b", "Abc"), text("c", "Ab")},
                     {"c", "b", "a"}});
    {
        // Compared as text, "10" would come before "2"; the numbers themselves put 2 first.
        Rec a = named("ten"), b = named("two");
        a.period = 10;
        b.period = 2;
        cases.push_back({"field 4 by entry number", 4, {a, b}, {"two", "ten"}});
    }
    {
        // Compared as unsigned 16-bit values, -5 would be 65531 and end up last.
        Rec a = named("zero"), b = named("minus"), c = named("plus");
        a.mfgyear = 0;
        b.mfgyear = -5;
        c.mfgyear = 3;
        cases.push_back({"negative integers before zero", 3, {a, b, c}, {"minus", "zero", "plus"}});
    }
    {
        Rec a = named("zero"), b = named("minus");
        b.price = -1.5f;
        cases.push_back({"negative amounts before zero", 9, {a, b}, {"minus", "zero"}});
    }
    {
        // The two records of grade 1 come out as q, s and the three of grade 3 as p, r, t, each
        // group in its order of entry. Equal neighbours must not be exchanged: that would lose
        // this order, and passes repeated until one makes no exchange would never end.
        std::vector<Rec> recs;
        const std::int16_t grades[] = {3, 1, 3, 1, 3};
        const char *names[] = {"p", "q", "r", "s", "t"};
        for (int i = 0; i < 5; ++i) {
            Rec r = named(names[i]);
            r.cond = grades[i];
            recs.push_back(r);
        }
        cases.push_back({"equal values keep their order", 7, recs, {"q", "s", "p", "r", "t"}});
    }
    {
        // Every field decides its own order; the records are built so that
        // each field alone sorts them in reverse.
        std::vector<Rec> recs;
        // The records enter as c, b, a with the numbers 3, 2, 1. The float fields get 1.5, 1 and
        // 0.5: cut to integers, the first two would tie at 1 and stay in the wrong order.
        for (int i = 0; i < 3; ++i) {
            Rec r;
            const std::string s(1, static_cast<char>('c' - i));
            r.type = "T" + s;
            r.desc = s;
            r.mfg = s;
            r.loc = s;
            r.comment = s;
            r.mfgyear = r.period = r.cond = r.date = static_cast<std::int16_t>(3 - i);
            r.pct_org = r.price = r.value = r.stock = static_cast<float>(3 - i) / 2;
            recs.push_back(r);
        }
        for (std::int16_t f = 1; f <= 13; ++f)
            cases.push_back({"each field sorts", f, recs, {"a", "b", "c"}});
    }
    return cases;
}

TEST(Sort, OrdersByTheChosenField) {
    for (const SortCase &c : sort_cases()) {
        SCOPED_TRACE(std::string(c.what) + ", field " + std::to_string(c.field));
        load(c.records);
        const int passes = sort_records(c.field);
        EXPECT_EQ(descs(), c.order);
        EXPECT_LE(passes, static_cast<int>(c.records.size()) + 1);
        EXPECT_EQ(arrange::arrange(c.field), 0) << "a pass after the sort exchanges nothing";
    }
}

TEST(Sort, SingleRecordComparesNothing) {
    load({named("only")});
    EXPECT_EQ(arrange::arrange(9), 0);
    EXPECT_EQ(sort_records(9), 1);
    EXPECT_EQ(descs(), std::vector<std::string>{"only"});
}

TEST(Sort, FieldOutsideOneToThirteenSortsNothing) {
    for (std::int16_t f : {0, -1, 14, 102}) {
        Rec a = named("b"), b = named("a");
        a.type = "Zz";
        b.type = "Aa";
        load({a, b});
        EXPECT_EQ(arrange::arrange(f), 0) << f;
        EXPECT_EQ(descs(), (std::vector<std::string>{"b", "a"}));
    }
}

TEST(Sort, OnePassCountsItsExchanges) {
    std::vector<Rec> recs;
    for (int i = 0; i < 4; ++i) {
        Rec r = named(std::to_string(i));
        r.price = static_cast<float>(4 - i);
        recs.push_back(r);
    }
    load(recs);
    // 4 3 2 1: the first pass carries the 4 to the end with three exchanges.
    EXPECT_EQ(arrange::arrange(9), 3);
    EXPECT_EQ(arrange::arrange(9), 2);
    EXPECT_EQ(arrange::arrange(9), 1);
    EXPECT_EQ(arrange::arrange(9), 0);
}

TEST(Sort, WholeRecordsMoveTogether) {
    std::vector<Rec> recs;
    for (int i = 0; i < 6; ++i) {
        Rec r;
        const std::string n = std::to_string(i);
        r.type = "Type" + n;
        r.desc = "Desc" + n;
        r.mfg = "Maker" + n;
        r.loc = "Box " + n;
        r.comment = std::string(59, static_cast<char>('a' + i));
        r.mfgyear = static_cast<std::int16_t>(1900 + i);
        r.period = static_cast<std::int16_t>(i + 1);
        r.cond = static_cast<std::int16_t>(i % 5 + 1);
        r.date = static_cast<std::int16_t>(1980 + i);
        r.pct_org = static_cast<float>(i) / 4;
        r.stock = static_cast<float>(i * 3);
        r.value = static_cast<float>(i * 10);
        r.price = static_cast<float>((i * 7) % 6); // 0 1 2 3 4 5 in another order
        recs.push_back(r);
    }
    load(recs);
    sort_records(9);
    for (int slot = 0; slot <= filecount; ++slot) {
        // The digit in "Desc3" says which record this slot claims to hold; the slot's other fields
        // are then compared with that record, so a field left behind in an exchange would show.
        const int i = desc[slot][4] - '0';
        SCOPED_TRACE(slot);
        // The six prices are the numbers 0 to 5, so after the sort each equals its slot.
        EXPECT_FLOAT_EQ(price[slot], static_cast<float>(slot));
        EXPECT_EQ(std::string(type[slot]), recs[i].type);
        EXPECT_EQ(std::string(mfg[slot]), recs[i].mfg);
        EXPECT_EQ(std::string(loc[slot]), recs[i].loc);
        EXPECT_EQ(std::string(comment[slot]), recs[i].comment);
        EXPECT_EQ(mfgyear[slot], recs[i].mfgyear);
        EXPECT_EQ(period[slot], recs[i].period);
        EXPECT_EQ(cond[slot], recs[i].cond);
        EXPECT_EQ(date[slot], recs[i].date);
        EXPECT_FLOAT_EQ(pct_org[slot], recs[i].pct_org);
        EXPECT_FLOAT_EQ(stock[slot], recs[i].stock);
        EXPECT_FLOAT_EQ(value[slot], recs[i].value);
    }
}

// Fills one text array in each slot to its full size, so that an exchange moving less than a whole
// array is noticed in both directions.
TEST(Sort, SwapExchangesEveryByteOfTheTwoSlots) {
    load({named("x"), named("y")});
    // Bytes after the text ends belong to the slot too.
    std::memset(comment[0], 'c', COMMENT_SIZE);
    comment[0][COMMENT_SIZE - 1] = '\0';
    std::memset(type[1], 't', TEXT_FIELD_SIZE);
    type[1][TEXT_FIELD_SIZE - 1] = '\0';
    // Taken after the fills, so it is the state that two exchanges have to bring back.
    const std::string before = data_file_bytes();
    char c0[COMMENT_SIZE], t1[TEXT_FIELD_SIZE];
    std::memcpy(c0, comment[0], sizeof c0);
    std::memcpy(t1, type[1], sizeof t1);
    swap(0, 1);
    // The whole array is compared by its size and not as a string, which would stop at the first
    // zero byte.
    EXPECT_EQ(std::memcmp(comment[1], c0, sizeof c0), 0);
    EXPECT_EQ(std::memcmp(type[0], t1, sizeof t1), 0);
    // Exchanging the same slots again undoes the first exchange; the file image covers the fields
    // not compared above.
    swap(0, 1);
    EXPECT_EQ(data_file_bytes(), before);
}

// Reads a file image, sorts it and writes it again without touching the disk. The first record's
// comment is an empty line, which has to survive as one.
TEST(Sort, FileAlreadyInOrderIsWrittenBackUnchanged) {
    const std::string file = "A\r\n"
                             "Coin\r\nA\r\nMint\r\nBox 1\r\n\r\n 1900 \r\n 1 \r\n 1980 \r\n"
                             " 0.000000 \r\n 1 \r\n 0.000000 \r\n 1.000000 \r\n 2.000000 \r\n"
                             "Coin\r\nB\r\nMint\r\nBox 2\r\nnote\r\n 1901 \r\n 2 \r\n 1981 \r\n"
                             " 0.500000 \r\n 2 \r\n 1.000000 \r\n 3.000000 \r\n 4.000000 \r\n";
    ASSERT_EQ(allocate_record_store(), 1);
    // Clears the store first, so that the records of an earlier test cannot mix with those read.
    erase_data_file(0);
    read_data_bytes(file.data(), file.size());
    ASSERT_EQ(filecount, 1);
    // No field of the first record is greater than the second's, so the first pass exchanges
    // nothing and is the only one.
    EXPECT_EQ(sort_records(2), 1);
    EXPECT_EQ(data_file_bytes(), file);
}

} // namespace

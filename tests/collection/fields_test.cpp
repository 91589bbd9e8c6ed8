// The thirteen fields of a record: their kinds and sizes, how each value
// reads as text, and a whole record copied to and from the clipboard.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "collection/hoardix_fields.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "collection/support_files.h"

using namespace hoardix;

namespace {

struct FieldCase {
    int field_number;
    FieldKind kind;
    // Buffer size in bytes for a text field, and 0 for the other kinds.
    int size;
    const char *text; // as slot 4 of the store reads
};

// Amounts are padded on the left to ten characters with two decimals: 95.5 reads as five blanks
// and "95.50". A longer one is not cut, so 12345678.00 takes eleven.
const FieldCase kFieldCases[] = {
    {1, FieldKind::text, TEXT_FIELD_SIZE, "Penny"},
    {2, FieldKind::text, TEXT_FIELD_SIZE, "Indian Head Cent 1864"},
    {3, FieldKind::whole, 0, "1864"},
    {4, FieldKind::spelling, 0, "Civil War"},
    {5, FieldKind::text, TEXT_FIELD_SIZE, "US Mint"},
    {6, FieldKind::amount, 0, "     95.50"},
    {7, FieldKind::condition, 0, "Very Good"},
    {8, FieldKind::whole, 0, "-12"},
    {9, FieldKind::amount, 0, "      2.25"},
    {10, FieldKind::amount, 0, "12345678.00"},
    {11, FieldKind::text, TEXT_FIELD_SIZE, "Box 3"},
    {12, FieldKind::amount, 0, "     -0.01"},
    {13, FieldKind::text, COMMENT_SIZE, "Bronze, \x82t\x82 dark"},
};

// Slot s must already be allocated. The values must agree with kFieldCases, and strcpy checks no
// length, so a longer literal has to fit its buffer.
void fill_slot(int s) {
    std::strcpy(type[s], "Penny");
    std::strcpy(desc[s], "Indian Head Cent 1864");
    mfgyear[s] = 1864;
    period[s] = 2;
    std::strcpy(mfg[s], "US Mint");
    pct_org[s] = 95.5f;
    cond[s] = 4;
    date[s] = -12;
    price[s] = 2.25f;
    value[s] = 12345678.0f;
    std::strcpy(loc[s], "Box 3");
    stock[s] = -0.01f;
    // The bytes above 127 must come through unchanged. Each \x82 ends at the next character that
    // is not a hex digit, here the t and the blank.
    std::strcpy(comment[s], "Bronze, \x82t\x82 dark");
}

// Names start at row 1, so period 2 picks "Civil War". maxsupport counts row 0 too, which makes 2
// the last valid period here.
void load_pick_list() {
    std::memset(support, 0, sizeof support);
    std::strcpy(support[0], "2");
    std::strcpy(support[1], "Colonial");
    std::strcpy(support[2], "Civil War");
    maxsupport = 3;
}

} // namespace

TEST(Fields, EachFieldHasItsKindSizeAndText) {
    // fill_slot writes straight into the store, so the test stops here if there is none.
    ASSERT_EQ(allocate_record_store(), 1);
    load_pick_list();
    fill_slot(4);
    const RecordFields record = slot_fields(4);
    for (const FieldCase &c : kFieldCases) {
        SCOPED_TRACE(c.field_number);
        EXPECT_EQ(field_info(c.field_number).kind, c.kind);
        EXPECT_EQ(field_info(c.field_number).size, c.size);
        EXPECT_EQ(field_text(record, c.field_number), c.text);
        // Exactly one place holds each value.
        EXPECT_EQ(record.text[c.field_number] != nullptr, c.kind == FieldKind::text);
        EXPECT_EQ(record.amount[c.field_number] != nullptr, c.kind == FieldKind::amount);
        EXPECT_EQ(record.number[c.field_number] != nullptr,
                  c.kind != FieldKind::text && c.kind != FieldKind::amount);
    }
    // 0 and 14 lie just outside the field numbers 1 to 13 and read as empty text.
    EXPECT_EQ(field_text(record, 0), "");
    EXPECT_EQ(field_text(record, 14), "");
}

TEST(Fields, OddValuesReadAsTheyAlwaysHave) {
    ASSERT_EQ(allocate_record_store(), 1);
    load_pick_list();
    fill_slot(5);
    period[5] = 3; // beyond the loaded list
    cond[5] = 0;
    value[5] = FLT_MAX;
    std::memset(type[5], 'x', TEXT_FIELD_SIZE); // no NUL in its buffer
    const RecordFields record = slot_fields(5);
    EXPECT_EQ(field_text(record, 4), "");
    EXPECT_EQ(field_text(record, 7), "NA");
    // FLT_MAX has 39 digits before the point; the point and two decimals make 42.
    EXPECT_EQ(field_text(record, 10).size(), 42u);
    // The read must stop at the end of the buffer, since no NUL ends it sooner.
    EXPECT_EQ(field_text(record, 1), std::string(TEXT_FIELD_SIZE, 'x'));
}

TEST(Fields, ARecordGoesToTheClipboardAndBackWhole) {
    ASSERT_EQ(allocate_record_store(), 1);
    load_pick_list();
    fill_slot(6);
    copy_fields(clipboard_fields(), slot_fields(6));
    EXPECT_STREQ(ctype, "Penny");
    EXPECT_STREQ(ccomment, "Bronze, \x82t\x82 dark");
    // The clipboard holds the index into the pick list, not the name.
    EXPECT_EQ(cperiod, 2);
    EXPECT_EQ(cvalue, 12345678.0f);
    // Slot 7 is blanked first, so that a match below can only come from the copy.
    blank_record(7);
    copy_fields(slot_fields(7), clipboard_fields());
    for (int n = 1; n <= FIELD_COUNT; ++n)
        EXPECT_EQ(field_text(slot_fields(7), n), field_text(slot_fields(6), n)) << n;
    // A text without its NUL is cut to the buffer it goes into.
    std::memset(type[6], 'y', TEXT_FIELD_SIZE);
    copy_fields(clipboard_fields(), slot_fields(6));
    // The last byte of the buffer goes to the NUL, which leaves one y fewer than the slot held.
    EXPECT_EQ(std::string(ctype), std::string(TEXT_FIELD_SIZE - 1, 'y'));
}

/*
 * Gives the thirteen fields of a record a number each, so that code can show or copy them in a
 * loop whether they lie in a store slot or on the clipboard. slot_fields and clipboard_fields
 * collect pointers to the live values, and kFields tells which kind of pointer a number has.
 * field_text and copy_fields choose by that kind, so the table and fields_of have to agree.
 */
#include "collection/fields.h"

#include <cstdio>
#include <cstring>

#include "collection/record_store.h"
#include "collection/text_copy.h"

namespace {

// The index is the field number, so the order of the rows matters. The size is used for text
// fields only and is 0 for the others.
constexpr FieldInfo kFields[FIELD_COUNT + 1] = {
    {FieldKind::text, 0},               // unused
    {FieldKind::text, TEXT_FIELD_SIZE}, // 1 type
    {FieldKind::text, TEXT_FIELD_SIZE}, // 2 desc
    {FieldKind::whole, 0},              // 3 mfgyear
    {FieldKind::spelling, 0},           // 4 period
    {FieldKind::text, TEXT_FIELD_SIZE}, // 5 mfg
    {FieldKind::amount, 0},             // 6 pct_org
    {FieldKind::condition, 0},          // 7 cond
    {FieldKind::whole, 0},              // 8 date
    {FieldKind::amount, 0},             // 9 price
    {FieldKind::amount, 0},             // 10 value
    {FieldKind::text, TEXT_FIELD_SIZE}, // 11 loc
    {FieldKind::amount, 0},             // 12 stock
    {FieldKind::text, COMMENT_SIZE},    // 13 comment
};

// Each number gets a pointer in just one of text, number and amount. Reading a field through
// another of them would not reach its value.
RecordFields fields_of(char *type_text, char *desc_text, std::int16_t *mfgyear_number,
                       std::int16_t *period_number, char *mfg_text, float *pct_org_amount,
                       std::int16_t *cond_number, std::int16_t *date_number, float *price_amount,
                       float *value_amount, char *loc_text, float *stock_amount,
                       char *comment_text) {
    RecordFields r;
    r.text[1] = type_text;
    r.text[2] = desc_text;
    r.number[3] = mfgyear_number;
    r.number[4] = period_number;
    r.text[5] = mfg_text;
    r.amount[6] = pct_org_amount;
    r.number[7] = cond_number;
    r.number[8] = date_number;
    r.amount[9] = price_amount;
    r.amount[10] = value_amount;
    r.text[11] = loc_text;
    r.amount[12] = stock_amount;
    r.text[13] = comment_text;
    return r;
}

} // namespace

const FieldInfo &field_info(int field_number) {
    // A number outside 1 to 13 gets the unused entry 0, a text of size 0, instead of an index
    // beyond the table.
    return kFields[field_number >= 1 && field_number <= FIELD_COUNT ? field_number : 0];
}

RecordFields slot_fields(int slot) {
    // Nothing is copied here: a write through the result changes the store itself. The store must
    // be allocated and the slot within it before this is called.
    return fields_of(type[slot], desc[slot], &mfgyear[slot], &period[slot], mfg[slot],
                     &pct_org[slot], &cond[slot], &date[slot], &price[slot], &value[slot],
                     loc[slot], &stock[slot], comment[slot]);
}

RecordFields clipboard_fields() {
    return fields_of(ctype, cdesc, &cmfgyear, &cperiod, cmfg, &cpct_org, &ccond, &cdate, &cprice,
                     &cvalue, cloc, &cstock, ccomment);
}

std::string field_text(const RecordFields &record, int field_number) {
    if (field_number < 1 || field_number > FIELD_COUNT)
        return {};
    const FieldInfo &f = field_info(field_number);
    // The longest amount fits: the largest float has 39 digits before the point, which with a
    // minus sign, the point, two decimals and the terminator makes 44 bytes.
    char text[48];
    switch (f.kind) {
    case FieldKind::text: {
        const char *held = record.text[field_number];
        return std::string(held, strnlen(held, static_cast<std::size_t>(f.size)));
    }
    case FieldKind::whole:
        std::snprintf(text, sizeof text, "%d", *record.number[field_number]);
        return text;
    case FieldKind::amount:
        // Short amounts are padded on the left to ten characters, so 12.5 becomes five blanks and
        // "12.50".
        std::snprintf(text, sizeof text, "%10.2f",
                      static_cast<double>(*record.amount[field_number]));
        return text;
    case FieldKind::spelling:
        return spelling_text(*record.number[field_number]);
    case FieldKind::condition:
        return condition_word(*record.number[field_number]);
    }
    return {};
}

void copy_fields(const RecordFields &to, const RecordFields &from) {
    // Whole numbers, spellings and conditions are all held as 16-bit numbers, so the last branch
    // serves the three kinds.
    for (int n = 1; n <= FIELD_COUNT; ++n) {
        const FieldInfo &f = field_info(n);
        if (f.kind == FieldKind::text)
            copy_text(to.text[n], static_cast<std::size_t>(f.size), from.text[n],
                      static_cast<std::size_t>(f.size) - 1);
        else if (f.kind == FieldKind::amount)
            *to.amount[n] = *from.amount[n];
        else
            *to.number[n] = *from.number[n];
    }
}

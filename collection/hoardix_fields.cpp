/*
 * Lets callers reach a record's values by field number, whether the record sits in a store slot or
 * on the clipboard. slot_fields and clipboard_fields pass pointers in a fixed order, and fields_of
 * files them under their numbers. field_text and copy_fields then ask field_info for the kind and
 * follow the matching pointer. The pointers lead to the live values, so writing through them
 * changes the record itself. kFields, the three number lists and the order of the pointers must
 * agree, or a lookup meets a null pointer or another field's value.
 */
#include "collection/hoardix_fields.h"

#include <cstdio>
#include <cstring>

#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "collection/text_copy.h"

namespace hoardix {

namespace {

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

// The fields of each kind that a record holds in texts, 16-bit numbers and
// amounts, in field-number order.
constexpr int kTextFields[] = {1, 2, 5, 11, 13};
// Each position pairs with the same position in the number lists that slot_fields and
// clipboard_fields pass: the third one, cond, lands under 7.
constexpr int kNumberFields[] = {3, 4, 7, 8};
constexpr int kAmountFields[] = {6, 9, 10, 12};

RecordFields fields_of(char *const (&texts)[5], std::int16_t *const (&numbers)[4],
                       float *const (&amounts)[4]) {
    RecordFields r;
    for (int i = 0; i < 5; ++i)
        r.text[kTextFields[i]] = texts[i];
    for (int i = 0; i < 4; ++i) {
        r.number[kNumberFields[i]] = numbers[i];
        r.amount[kAmountFields[i]] = amounts[i];
    }
    return r;
}

} // namespace

const FieldInfo &field_info(int field_number) {
    // A number outside 1 to 13 gets entry 0, a text of size 0, so the table is never read past its
    // ends.
    return kFields[field_number >= 1 && field_number <= FIELD_COUNT ? field_number : 0];
}

RecordFields slot_fields(int slot) {
    return fields_of({type[slot], desc[slot], mfg[slot], loc[slot], comment[slot]},
                     {&mfgyear[slot], &period[slot], &cond[slot], &date[slot]},
                     {&pct_org[slot], &price[slot], &value[slot], &stock[slot]});
}

RecordFields clipboard_fields() {
    return fields_of({ctype, cdesc, cmfg, cloc, ccomment}, {&cmfgyear, &cperiod, &ccond, &cdate},
                     {&cpct_org, &cprice, &cvalue, &cstock});
}

std::string field_text(const RecordFields &record, int field_number) {
    // Must come before the lookup: entry 0 counts as text, but the record's pointer there is null.
    if (field_number < 1 || field_number > FIELD_COUNT)
        return {};
    const FieldInfo &f = field_info(field_number);
    // The largest float takes 39 digits, a sign, a point and two decimals, 43 characters in all,
    // so 48 bytes hold any finite amount.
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

// The const on to covers only its pointers; the values they lead to are overwritten.
void copy_fields(const RecordFields &to, const RecordFields &from) {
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

} // namespace hoardix

// The thirteen fields of a record, numbered 1 to 13 as on the record panel:
// the kind of value each holds, the size of a text field's buffer, where a
// record's values are held, and how a value reads as text. The record panel,
// the printout, the modem file, the clipboard, the record editor and the
// spreadsheet table take the fields from here; each file format still writes
// its own field order and formats out in full where it is written.
#pragma once

#include <cstdint>
#include <string>

#include "collection/support_files.h" // FIELD_COUNT

namespace hoardix {

enum class FieldKind : std::uint8_t {
    text,      // a text in a buffer of its own
    whole,     // a 16-bit whole number
    spelling,  // the number (1 = first) of an entry of the type's pick list
    amount,    // a single-precision amount
    condition, // a condition grade, 1 "Poor" to 5 "Excellent"
};

struct FieldInfo {
    FieldKind kind;
    int size; // bytes of a text field's buffer, its NUL included; 0 for a number
};

// The field of a number from 1 to 13.
const FieldInfo &field_info(int field_number);

// Where one record's values are held, by field number (entry 0 unused):
// texts for the text fields, 16-bit numbers for the whole, spelling and
// condition fields, amounts for the amount fields; the other entries null.
struct RecordFields {
    char *text[FIELD_COUNT + 1] = {};
    std::int16_t *number[FIELD_COUNT + 1] = {};
    float *amount[FIELD_COUNT + 1] = {};
};

// The fields of a slot of the record store (0 to STORE_SLOTS - 1), and of
// the clipboard record.
RecordFields slot_fields(int slot);
RecordFields clipboard_fields();

// The value of field 1 to 13 as it reads as text: a text as held (never
// read past its buffer), a whole number in decimal ("%d"), an amount with
// two decimals right-aligned in ten places ("%10.2f"), a spelling number as
// the text of that pick-list entry ("" when the loaded list has none such),
// a grade as its word ("NA" outside 1 to 5).
std::string field_text(const RecordFields &record, int field_number);

// Copies every value of a record over another's; a text is cut to the
// buffer it goes into.
void copy_fields(const RecordFields &to, const RecordFields &from);

} // namespace hoardix

// arrange's side of the collection types: the type list as read from
// SUPPORT.000, the letter of a new type, the type name being edited, and
// their readers and writers. These report; the utility tells the user and
// ends when a file cannot be used (arrange/type_files.h, where the type
// files that arrange writes from the list-box rows are too).
#pragma once

#include <cstdint>

#include "collection/support_files.h"

namespace arrange {

constexpr int LETTERLIST_SIZE = 30;
// The type list line as read from SUPPORT.000.
extern char letterlist[LETTERLIST_SIZE];
// The letter chosen for a new type.
extern char newletter;
// The type name being edited.
extern char dbtype[DTYPE_SIZE];

// Reads SUPPORT.000 into letterlist: 1 if read, 0 (letterlist as it was) if
// it cannot be opened.
std::int16_t read_type_list();
// Writes letterlist to SUPPORT.000: 1 if written, 0 (the old file kept) if
// not.
std::int16_t write_type_list();
// Turns letterlist into capitals and picks the first free letter of A to Z
// as newletter: 1, or 0 (newletter as it was) with all 26 taken.
std::int16_t pick_new_letter();
// Puts newletter at the end of letterlist: over the first of positions 0 to
// 25 that holds a character below 32 or above 127. Nothing when there is
// none. (The type list is written afterwards with write_type_list.)
void append_newletter();

} // namespace arrange

// arrange's side of the collection types: the type list as read from
// SUPPORT.000, the letter of a new type, the type name being edited, and
// their readers and writers. A file that cannot be used ends the program.
// (The type files that arrange writes from the list-box rows are in
// arrange/type_files.h.)
#pragma once

#include "collection/support_files.h"

namespace arrange {

constexpr int LETTERLIST_SIZE = 30;
// The type list line as read from SUPPORT.000.
extern char letterlist[LETTERLIST_SIZE];
// The letter chosen for a new type.
extern char newletter;
// The type name being edited.
extern char dbtype[DTYPE_SIZE];

// Reads SUPPORT.000 into letterlist; a missing file ends the program with
// "SUPPORT.000 File is Missing. Cannot read.." and status 1.
void getsuppletters();
// Writes letterlist to SUPPORT.000; a file that cannot be written ends the
// program with "SUPPORT.000 File is Missing. Cannot Write.." and status 1.
void writesuppletters();
// Turns letterlist into capitals and picks the first free letter of A to Z
// as newletter. With all 26 taken, ends the program with the six-line
// message and status 2.
void AssignNewLetter();
// Puts newletter at the end of letterlist: over the first of positions 0 to
// 25 that holds a character below 32 or above 127. Nothing when there is
// none. (The type list is written afterwards with writesuppletters.)
void append_newletter();

} // namespace arrange

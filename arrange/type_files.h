// The type files that the utility writes from the list-box rows, where the
// type editor and the pick-list editor keep them. A file that cannot be
// written ends the program.
#pragma once

namespace arrange {

// Writes a field-name file: the two fixed lines, dbtype and list1 entries 0
// to 12. A file that cannot be written ends the program with "Error writing
// support file NAME" and status 1.
void SaveField(const char *name);
// Writes a pick list: listboxlen + 1, then list1 entries 0 to listboxlen. A
// file that cannot be written ends the program with "Error writing Pick List
// File..." and status 1.
void SaveSupports(const char *name);

} // namespace arrange

// The files of the utility in the forms that end it when a file cannot be
// used: the data file of a sort and the type list, read and written through
// the collection's forms (which only report), and the type files that it
// writes from the list-box rows, where the type editor and the pick-list
// editor keep them. Each end leaves graphics, prints its message on the
// text screen and ends the program with its status.
#pragma once

namespace arrange {

// Reads the data file named by filename (arrange's load_data_file). A file
// that cannot be opened ends the program with "...Filename Error!" and
// status 1.
void load_data_file();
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
// Writes a field-name file: the two fixed lines, dbtype and list1 entries 0
// to 12. A file that cannot be written ends the program with "Error writing
// support file NAME" and status 1.
void SaveField(const char *name);
// Writes a pick list: listboxlen + 1, then list1 entries 0 to listboxlen. A
// file that cannot be written ends the program with "Error writing Pick List
// File..." and status 1.
void SaveSupports(const char *name);

} // namespace arrange

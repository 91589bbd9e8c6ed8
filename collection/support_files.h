// The collection types and the small support files of the program directory:
// the type list SUPPORT.000, the field-name files FIELDS.00x, the spelling
// pick lists support.00x and the printout header COLLNAME.DBS. Names are
// matched to the files on disk without regard to case. This is what both
// programs share; hoardix's reading of the open collection's type is in
// collection/hoardix_support_files.h, arrange's type list and new letter in
// collection/arrange_support_files.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Sizes of the buffers; they decide what a long line is cut to.
constexpr int DTYPE_SIZE = 40;
constexpr int FIELD_COUNT = 13;
constexpr int FIELD_LABEL_SIZE = 40;
constexpr int SUPPORT_ENTRIES = 60;
constexpr int SUPPORT_ENTRY_SIZE = 24;
constexpr int COLLNAME_SIZE = 80;
// The most types one program directory holds (letters A to Z).
constexpr int MAX_TYPES = 26;

// Texts of lines 1 and 2 of every field-name file.
constexpr const char *FIELDS_LINE1 = "To Edit Field4 or Condition Press F1";
constexpr const char *FIELDS_LINE2 = "[ Field 4 ]";

// ---- Type-file contents (both programs) ------------------------------------------
// The type list line of a type list's contents: the first line, at most 29
// characters, without its line end, into letters (30 bytes, cleared first).
void read_letter_line(const char *bytes, std::size_t size, char *letters);
// Turns letters into capitals and returns the first of A to Z that it does
// not hold, 0 when all 26 are taken.
char first_free_letter(char *letters);
// Writes letter over the first of positions 0 to 25 of letters (30 bytes)
// that holds a character below 32 or above 127, the end of the text. Nothing
// when there is none.
void put_letter_at_end(char *letters, char letter);
// A field-name file's contents: the two fixed lines, the type name and the
// thirteen labels, each line ending in CR LF. The name and the labels are
// cut to 38 characters, the most that both programs read back whole.
std::string field_file_bytes(const char *type_name, const char (*labels)[40]);
// Reads the head of a field-name file: the two fixed lines, each read in
// pieces of at most piece - 1 characters (at most 79) as the reader's line
// buffer takes them, then the type name, its line end cut, into name (size
// bytes). False when the file ends before the name, which is then left as
// it was; the labels follow, one a line.
struct DosText;
bool read_type_head(DosText &in, int piece, char *name, int size);
// A pick list's contents: the count last + 1, then entries 0 to last (last
// is held within -1 to 99), each cut to 28 characters, the most that both
// programs read back whole.
std::string pick_list_bytes(const char (*entries)[40], int last);

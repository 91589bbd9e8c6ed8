// hoardix's side of the collection types: the open collection's type name,
// labels, pick list and printout header, read from the support files, and
// the list of the types for the type chooser.
#pragma once

#include <cstddef>
#include <cstdint>

#include "collection/support_files.h"

namespace hoardix {

// The type name, shown above the field labels ("No Database" at start-up).
extern char dtype[DTYPE_SIZE];
// The labels of fields 1 to 13 ("default" at start-up).
extern char field[FIELD_COUNT][FIELD_LABEL_SIZE];
// The pick list as read: entry 0 holds line 1 (the count), entries 1 to n the
// texts.
extern char support[SUPPORT_ENTRIES][SUPPORT_ENTRY_SIZE];
// The used entries of support, entry 0 included: the count plus one, 1 to 60
// once a pick list was read, 0 before.
extern std::int16_t maxsupport;
// The printout header.
extern char collname[COLLNAME_SIZE];

// The condition grades 1 to 5 and their words.
constexpr int CONDITION_GRADES = 5;
inline constexpr const char *CONDITION_WORDS[CONDITION_GRADES] = {"Poor", "Fair", "Good",
                                                                  "Very Good", "Excellent"};
// The text of spelling number n (1 = first) of the loaded pick list; an
// empty text outside it.
const char *spelling_text(std::int16_t number);
// The word of a condition grade, "NA" outside 1 to 5.
const char *condition_word(std::int16_t grade);

// Reads lines 3 to 16 of a field-name file into dtype and field. A file that
// cannot be opened leaves both as they were.
void load_fieldtype(const char *name);
// Reads a pick list into support and sets maxsupport. 1 if read, 0 if the
// file could not be opened (the previous list stays).
std::int16_t load_support_file(const char *name);
// Reads COLLNAME.DBS into collname; a missing file leaves it as it was.
void load_collname();
// A type name as the type chooser shows it: line 3 of the field-name file,
// at most 29 characters.
constexpr int TYPE_NAME_SIZE = 30;
// Reads SUPPORT.000: its letters (the first 26) into letters (at least 27
// bytes) and the name of each type into names (MAX_TYPES entries); a
// field-name file that cannot be read gives an empty name. Returns how many
// types there are (0 without a type list).
int read_collection_types(char *letters, char (*names)[TYPE_NAME_SIZE]);

// The readers on bytes already in memory (a file's whole contents as on
// disk), exactly as the file readers above read them.
void read_fieldtype_bytes(const char *bytes, std::size_t size);
void read_support_bytes(const char *bytes, std::size_t size);
void read_collname_bytes(const char *bytes, std::size_t size);
// The letters of a type list's contents (its first word, at most 26
// characters) into letters (at least 27 bytes); returns how many.
int read_type_letters(const char *bytes, std::size_t size, char *letters);
// The type name of a field-name file's contents as the type chooser shows
// it (line 3, at most 29 characters) into name (at least 30 bytes).
void read_type_name(const char *bytes, std::size_t size, char *name);

} // namespace hoardix

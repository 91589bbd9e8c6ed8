// The collection types and the small support files of the program directory:
// the type list SUPPORT.000, the field-name files FIELDS.00x, the spelling
// pick lists support.00x and the printout header COLLNAME.DBS. Names are
// matched to the files on disk without regard to case.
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

#if !defined(HOARDIX_ARRANGE_PROGRAM)
// ---- The open collection's type (hoardix) -----------------------------------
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
// Lets the user choose one of the types of SUPPORT.000 for a new collection
// (a list box of their names; with one type, that one). The chosen letter,
// or 0 when there is no type.
char GetDataBases();

// Reads SUPPORT.000 and the type names of its first 26 letters into the
// list-box rows (list1 entries 0 to n - 1, listboxlen n - 1), as GetDataBases
// shows them; letters receives the letters (at least 27 bytes). Returns n; 0,
// with the rows untouched, when there is no type.
int list_collection_types(char *letters);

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
#else
// ---- Type list and type files (arrange) ---------------------------------------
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
// Writes a field-name file: the two fixed lines, dbtype and list1 entries 0
// to 12. A file that cannot be written ends the program with "Error writing
// support file NAME" and status 1.
void SaveField(const char *name);
// Writes a pick list: listboxlen + 1, then list1 entries 0 to listboxlen. A
// file that cannot be written ends the program with "Error writing Pick List
// File..." and status 1.
void SaveSupports(const char *name);
#endif

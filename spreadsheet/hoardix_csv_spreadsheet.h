// A collection as a spreadsheet table: delimited text (RFC 4180, with a
// comma, a semicolon or a tab between the cells) or a workbook (.xlsx, its
// first sheet), with a header row of the collection type's thirteen labels
// and one row per record, the columns in field-number order. Spellings are
// their pick-list texts, conditions their words, amounts plain decimals
// (with a point or a decimal comma) or, in a workbook, numbers. The
// command-line companion hoardix-sheet is built on this; it works on the
// record store and the loaded collection type (field, support, maxsupport,
// suppletter), as the programs do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp850.h"

namespace hoardix::spreadsheet {

// ---- Character sets -------------------------------------------------------------
// Data files hold code page 850, tables UTF-8 (or another character set of
// TableEncoding).
std::string cp850_to_utf8(const std::string &text);

// ok, not_utf8 (a byte sequence that is no UTF-8) or no_place (a character
// that code page 850 does not hold).
using Cp850Result = cp850::FromUtf8;
// Converts UTF-8 into code page 850. On failure out is left incomplete and
// letter names the character code page 850 does not hold (no_place).
Cp850Result utf8_to_cp850(const std::string &text, std::string &out, char32_t &letter);

// One character (U+0000 to U+10FFFF) in UTF-8.
std::string utf8_letter(char32_t c);

// A code page 850 text folded for comparison without regard to case (the
// capitals of ASCII and of the Latin-1 letters the code page holds become
// small letters), with the blanks at both ends dropped.
std::string folded_cp850(const std::string &text);

// A text as a message shows it on a terminal: every control character
// (C0, DEL, C1) and every mark that turns the direction of the text around
// written as an escape (\x1b, \u009b, \u202e), and every byte that is not
// UTF-8 as \xHH, so that no byte of a file reaches the terminal as a
// command.
std::string message_text(std::string_view text);

// ---- Texts as cells ---------------------------------------------------------------
// A text of a collection file may hold any byte but the line feed (and the
// zero that ends it). As a cell of a table:
// - each control character (0x01 to 0x1F, 0x7F) is written as its picture
//   of the Unicode block Control Pictures (a tab as U+2409, an escape as
//   U+241B, a delete as U+2421), which code page 850 never holds, so that
//   the cell shows it and no program acts on it;
// - a text that begins with = + - @ (a spreadsheet's formula), a tab, a
//   carriage return or an apostrophe gets one apostrophe in front, which
//   spreadsheets take as the mark of a text and do not evaluate.
// Reading a cell undoes both: the pictures become their control
// characters again, and an apostrophe followed by one of = + - @ ' (or a
// tab or a carriage return) is dropped. Any other apostrophe at the start
// is the text's own, so a cell saved by a spreadsheet that dropped the
// mark reads as the same text.
// A workbook's cells are typed: a text cell is never a formula, so its
// text goes without the mark (mark false), only with the pictures.
constexpr char32_t PICTURE_FIRST = 0x2400; // the picture of 0x00; 0x1F's is U+241F
constexpr char32_t PICTURE_DELETE = 0x2421;
std::string cell_from_cp850(const std::string &text, bool mark = true);
// The text of a cell in code page 850, as cell_from_cp850 wrote it. The
// pictures of the zero (U+2400) and of the line feed (U+240A), which no
// text holds, give no_place with their letter.
Cp850Result cell_to_cp850(const std::string &cell, std::string &out, char32_t &letter,
                          bool mark = true);

// ---- The dialect of a table -------------------------------------------------------
// The character set of a table's bytes.
enum class TableEncoding : std::uint8_t {
    detect,      // import: by the byte-order mark, else UTF-8, else Windows-1252; export: UTF-8
    utf8,        // UTF-8 (a byte-order mark at the start is skipped)
    utf16le,     // UTF-16, little end first (export writes a byte-order mark)
    utf16be,     // UTF-16, big end first (export writes a byte-order mark)
    windows1252, // the western code page of Windows
    latin1,      // ISO 8859-1
};
// The encoding a command line names (utf-8, utf-16, utf-16le, utf-16be,
// windows-1252 or cp1252, latin-1 or iso-8859-1, in any case); false for
// another name.
bool encoding_named(std::string_view name, TableEncoding &encoding);
// The encoding's name in messages ("UTF-8", "Windows-1252").
const char *encoding_name(TableEncoding encoding);

// How a table is written or read.
struct TableFormat {
    // ',', ';' or '\t'; 0: on import the one of the three that stands most
    // often outside quotes in the first line (a comma when none does), on
    // export a comma.
    char separator = 0;
    // Export writes amounts with a decimal comma; import takes a decimal
    // comma also in a table whose cells are separated by commas (it always
    // does in one separated by semicolons or tabs).
    bool decimal_comma = false;
    TableEncoding encoding = TableEncoding::detect;
};

// The separator that a table's first line shows (see TableFormat).
char detected_separator(std::string_view text);

// ---- The table ------------------------------------------------------------------
// What one message is about: a row of the table (1 = its first row; 0 = the
// table as a whole) and a column (1 = the first; 0 = the whole row), with the
// column's name as the table gives it.
struct TableNote {
    int row = 0;
    int column = 0;
    std::string column_name;
    std::string text;
};

// Converts the bytes of a table into UTF-8. With detect a byte-order mark
// chooses UTF-16 or UTF-8, and bytes that are not UTF-8 are read as
// Windows-1252 (with a note). A byte-order mark of the encoding is dropped.
// False, told in problems, when the bytes are not of the encoding.
bool table_text_in_utf8(const std::string &bytes, TableEncoding encoding, std::string &utf8,
                        std::vector<TableNote> &problems, std::vector<TableNote> &notes);
// A UTF-8 text in the encoding (detect: UTF-8); false, with letter the
// first character the encoding does not hold, when it cannot be. The
// UTF-16 forms begin with a byte-order mark when mark is true.
bool utf8_in_encoding(const std::string &utf8, TableEncoding encoding, bool mark, std::string &out,
                      char32_t &letter);

// The present records of slots 0 to filecount as a table in the format's
// dialect. Values that a table cannot show as the programs do (a spelling
// number outside the pick list or one whose text an earlier entry also
// has, a grade outside 1 to 5) are written as their numbers, each with a
// note; so is a text that import would not give back whole. A letter that
// the encoding cannot hold is a problem (the table is then not to be
// written).
std::string table_from_store(const TableFormat &format, std::vector<TableNote> &problems,
                             std::vector<TableNote> &notes);

// Reads a table into the store from slot 0 on and sets filecount; with
// header the first row names the columns by the labels (matched without
// regard to case, in any order, any of them left out), without it the
// columns stand in field-number order. Returns the number of records. Every
// problem found goes into problems (the store is then not to be written);
// notes tell what was changed on the way (texts cut to the field sizes,
// amounts the file cannot keep as they stand, the character set guessed).
int table_to_store(const std::string &bytes, bool header, const TableFormat &format,
                   std::vector<TableNote> &problems, std::vector<TableNote> &notes);

// ---- Sheets -----------------------------------------------------------------------
// A table as cells, whatever file it came from: the import's rules (labels,
// texts, spellings and conditions, numbers, amounts) work on this.

// What a cell of a sheet holds.
enum class CellKind : std::uint8_t {
    text,    // a text (every cell of delimited text)
    number,  // a number of a workbook; text holds its shortest decimal ("246.7", "1e+20")
    date,    // a number a workbook shows as a date: text holds it as YYYY-MM-DD (and
             // hh:mm:ss when it has a time of day), year its year
    boolean, // TRUE or FALSE
    error,   // an error value of a workbook, as its text ("#DIV/0!")
};
struct SheetCell {
    int column = 0; // 1 = the first (A)
    CellKind kind = CellKind::text;
    std::string text; // UTF-8
    int year = 0;
};
struct SheetRow {
    int row = 0;                  // 1 = the first
    std::vector<SheetCell> cells; // in column order, each column at most once
};
struct Sheet {
    std::vector<SheetRow> rows; // in row order, each row once
    // Texts carry the apostrophe that marks a text (delimited text).
    bool text_marks = false;
    // Amounts given as texts may have a decimal comma.
    bool decimal_comma = false;
    // The separator of delimited text (0: a workbook), for the hint of a
    // header that reads as one column.
    char separator = 0;
};

// A column's letters: 1 is A, 27 AA.
std::string column_letters(int column);

// Reads a sheet into the store as table_to_store does: with header its
// first row names the columns.
int sheet_to_store(const Sheet &sheet, bool header, std::vector<TableNote> &problems,
                   std::vector<TableNote> &notes);

// One value of the table as a workbook writes it: a text (UTF-8, control
// characters as their pictures, no mark of a text) or a number.
struct TableValue {
    bool number = false;
    std::string text; // the text, or the number's shortest decimal
    double value = 0;
};
// The header (row 0: the labels) and the present records of slots 0 to
// filecount, one row each, with the notes table_from_store makes.
std::vector<std::vector<TableValue>> table_values(std::vector<TableNote> &notes);

// ---- Workbooks (.xlsx) --------------------------------------------------------------
// The most bytes a workbook file may have, and the most of each of its parts
// that is read (uncompressed): far beyond any workbook of 1999 records.
constexpr std::size_t WORKBOOK_MOST_BYTES = 64u << 20;
constexpr std::size_t WORKBOOK_PART_MOST_BYTES = 64u << 20;
// The most entries a workbook's zip may have, the most shared strings and
// the most cells with a value its first sheet may have.
constexpr long WORKBOOK_MOST_ENTRIES = 10000;
constexpr std::size_t WORKBOOK_MOST_STRINGS = 1u << 20;
constexpr std::size_t WORKBOOK_MOST_CELLS = 1u << 18;

// The first sheet of a workbook's bytes; false, told in problems, when the
// bytes are no workbook or one that cannot be read safely (too large, too
// many entries, an XML document type, a part outside the archive).
bool sheet_from_workbook(const std::string &bytes, Sheet &sheet, std::vector<TableNote> &problems);

// Writes the table as a workbook file at path (a new file of a private
// temporary folder: the caller moves its bytes into place); sheet_name is
// the sheet's name. Notes as table_from_store makes them. False, with why,
// when it cannot be written.
bool workbook_from_store(const std::string &path, const std::string &sheet_name,
                         std::vector<TableNote> &notes, std::string &why);

} // namespace hoardix::spreadsheet

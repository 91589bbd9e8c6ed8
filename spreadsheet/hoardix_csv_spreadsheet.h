// A collection as a spreadsheet table: comma-separated text (RFC 4180) in
// UTF-8, with a header row of the collection type's thirteen labels and one
// row per record, the columns in field-number order. Spellings are their
// pick-list texts, conditions their words, amounts plain decimals. The
// command-line companion hoardix-csv is built on this; it works on the
// record store and the loaded collection type (field, support, maxsupport,
// suppletter), as the programs do.
#pragma once

#include <string>
#include <vector>

#include "platform/cp850.h"

// ---- Character sets -------------------------------------------------------------
// Data files hold code page 850, tables UTF-8.
std::string cp850_to_utf8(const std::string &text);

// ok, not_utf8 (a byte sequence that is no UTF-8) or no_place (a character
// that code page 850 does not hold).
using Cp850Result = cp850::FromUtf8;
// Converts UTF-8 into code page 850. On failure out is left incomplete and
// letter names the character code page 850 does not hold (no_place).
Cp850Result utf8_to_cp850(const std::string &text, std::string &out, char32_t &letter);

// A code page 850 text folded for comparison without regard to case (the
// capitals of ASCII and of the Latin-1 letters the code page holds become
// small letters), with the blanks at both ends dropped.
std::string folded_cp850(const std::string &text);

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

// The present records of slots 0 to filecount as a table. Values that a
// table cannot show as the programs do (a spelling number outside the pick
// list or one whose text an earlier entry also has, a grade outside 1 to 5)
// are written as their numbers, each with a note.
std::string table_from_store(std::vector<TableNote> &notes);

// Reads a table into the store from slot 0 on and sets filecount; with
// header the first row names the columns by the labels (matched without
// regard to case, in any order, any of them left out), without it the
// columns stand in field-number order. Returns the number of records. Every
// problem found goes into problems (the store is then not to be written);
// notes tell what was changed on the way (texts cut to the field sizes).
int table_to_store(const std::string &bytes, bool header, std::vector<TableNote> &problems,
                   std::vector<TableNote> &notes);

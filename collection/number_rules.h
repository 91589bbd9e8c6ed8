// How text becomes a number: a decimal whole number (leading blanks, an
// optional sign, the digits up to the first other character) and a decimal
// amount (digits, a point, an exponent). Text that does not start with a
// number gives 0. Which blanks may come first, and what becomes of a whole
// number beyond 16 bits, is each reader's own: the record editor skips any
// white space and keeps the low 16 bits, the search skips spaces and tabs and
// keeps the low 16 bits, the count of a pick-list file skips any white space
// and holds the number within the 16-bit range.
#pragma once

#include <cstddef>
#include <cstdint>

// The blanks that may stand before a number.
enum class Blanks : std::uint8_t {
    any_space,       // the C locale's white space: space, tab, CR, LF, VT, FF
    spaces_and_tabs, // spaces and tabs only
};
// What becomes of a whole number outside -32768 to 32767.
enum class Beyond16 : std::uint8_t {
    low_bits, // only its low 16 bits are kept (the sum wraps as it goes)
    held,     // held at the nearer end of the range
};

// How many characters from the start of text the rules read as the number:
// leading blanks, a sign and the digits (for an amount also a point with its
// digits and an exponent); 0 when no digit is there.
std::size_t integer_length(const char *text, Blanks blanks = Blanks::any_space);
std::size_t amount_length(const char *text, Blanks blanks = Blanks::any_space);

// The whole number at the start of text; 0 when none is there.
std::int16_t parse_decimal(const char *text, Blanks blanks, Beyond16 beyond);
// The record editor's whole number: any white space first, low 16 bits.
std::int16_t parse_integer(const char *text);
// An amount beyond single precision is held at the largest one.
float parse_amount(const char *text);

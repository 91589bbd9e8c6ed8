// How typed text becomes a stored number, the record editor's rules: a
// decimal whole number keeping its low 16 bits, and a decimal amount
// (digits, a point, an exponent) rounded to single precision. Text that does
// not start with a number gives 0.
#pragma once

#include <cstddef>
#include <cstdint>

// How many characters from the start of text the rules read as the number:
// leading blanks, a sign and the digits (for an amount also a point with its
// digits and an exponent); 0 when no digit is there.
std::size_t integer_length(const char *text);
std::size_t amount_length(const char *text);

std::int16_t parse_integer(const char *text);
// An amount beyond single precision is held at the largest one.
float parse_amount(const char *text);

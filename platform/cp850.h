// Code page 850: the character set of the screen font, of the keyboard and
// of every text the programs store. Bytes 32 to 126 are ASCII; 128 to 255
// hold the accented letters of the western European languages (é ü ß ñ ø
// å æ ...), a few signs (£ ¥ ½ °) and line-drawing pieces. The one place
// where text of the desktop (UTF-8) becomes code page 850 and back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cp850 {

// A character that a text entry takes: printable ASCII (32 to 126) and every
// character beyond it (128 to 255), all of which the screen font draws.
bool is_text(int c);

// The capital of a letter: a to z and every letter beyond ASCII that has a
// capital in the code page (é gives É, ü Ü, ø Ø); any other character as
// it is (ß, ÿ and the dotless i have none here).
unsigned char upper(unsigned char c);
// The small letter of a capital: A to Z and every capital beyond ASCII that
// has a small letter in the code page (É gives é, Ü ü); any other character
// as it is.
unsigned char lower(unsigned char c);

// The code page 850 character of the UTF-8 character at the start of text,
// and in length the bytes it took (at least 1, so a caller always moves
// on). ASCII bytes are themselves. -1 for a byte sequence that is not UTF-8
// and for a character the code page does not hold (the euro sign, letters
// of other alphabets).
int from_utf8(std::string_view text, std::size_t &length);

// One character of code page 850 in UTF-8 (ASCII as it is).
std::string_view utf8_of(unsigned char c);
// Code page 850 text as UTF-8.
std::string to_utf8(std::string_view text);

enum class FromUtf8 {
    ok,
    not_utf8, // a byte sequence that is no UTF-8
    no_place, // a character that the code page does not hold
};
// A whole UTF-8 text in code page 850. not_utf8 when any byte sequence of
// the text is not UTF-8 (an overlong form, a surrogate, a cut sequence);
// otherwise no_place with letter the first character the code page does
// not hold, out then holding the text before it.
FromUtf8 text_from_utf8(std::string_view text, std::string &out, char32_t &letter);

} // namespace cp850

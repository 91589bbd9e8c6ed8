// arrange's one-line text entry field.
#pragma once

#include <cstdint>

namespace arrange {

// Starts with the character first at (x, y), appends characters (printable
// ASCII and the code page's letters beyond it) up to maximum, removes with
// Backspace, ends on Enter or Escape and returns the text; "Default" for a
// text of fewer than two characters. The field draws in black (the first
// character in the caller's colour). The result lives in the field's own
// buffer until the next call: copy it at once.
const char *DataEdit(std::int16_t x, std::int16_t y, std::int16_t maximum, std::int16_t first);

} // namespace arrange

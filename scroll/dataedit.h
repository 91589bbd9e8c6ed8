// The one-line text entry field.
#pragma once

#include <cstdint>

// Starts with the character first at (x, y), appends characters (printable
// ASCII and the code page's letters beyond it) up to maximum, removes with Backspace, ends on Enter
// or Escape (both keep the text) and returns the text. The result lives in the field's own buffer
// until the next call: copy it at once. hoardix's field draws in light red;
// arrange's draws in black and returns "Default" for texts shorter than two.
const char *DataEdit(std::int16_t x, std::int16_t y, std::int16_t maximum, std::int16_t first);

// hoardix's field for a typed file name: the same, taking printable ASCII
// only (a letter beyond ASCII is ignored as a key without a character).
const char *FileNameEdit(std::int16_t x, std::int16_t y, std::int16_t maximum, std::int16_t first);

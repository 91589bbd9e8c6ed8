// The one-line text entry field.
#pragma once

#include <cstdint>

// Starts with the character first at (x, y), appends printable characters up
// to maximum, removes with Backspace, ends on Enter or Escape (both keep the
// text) and returns the text. The result lives in the field's own buffer
// until the next call: copy it at once. hoardix's field draws in light red;
// arrange's draws in black and returns "Default" for texts shorter than two.
const char *DataEdit(std::int16_t x, std::int16_t y, std::int16_t maximum, std::int16_t first);

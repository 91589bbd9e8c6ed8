// hoardix's one-line text entry field (arrange's is in
// scroll/arrange_dataedit.h; both type through scroll/dataedit_field.h).
#pragma once

#include <cstdint>

namespace hoardix {

// Starts with the character first at (x, y), appends characters (printable
// ASCII and the code page's letters beyond it) up to maximum, removes with Backspace, ends on Enter
// or Escape (both keep the text) and returns the text. The result lives in the field's own buffer
// until the next call: copy it at once. The field draws in light red.
const char *DataEdit(std::int16_t x, std::int16_t y, std::int16_t maximum, std::int16_t first);

// The field for a typed file name: the same, taking printable ASCII only (a
// letter beyond ASCII is ignored as a key without a character).
const char *FileNameEdit(std::int16_t x, std::int16_t y, std::int16_t maximum, std::int16_t first);

// The text typed so far into the text entry field that is open (either
// form), or nullptr when none is: a close of the window is answered while
// an entry is open. The text lives in a buffer of its own until the next
// call.
const char *DataEditTyped();

} // namespace hoardix

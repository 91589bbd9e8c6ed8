// The name entry of the two small windows at (20, 200) (a new label or type
// name, a new pick-list entry).
#pragma once

#include "platform/rect.h"

namespace arrange {

// The two windows: a new label or type name, and a new pick-list entry.
// Both stand at (20, 200), so they share their close box.
constexpr Rect SWAP_NAME_WINDOW{20, 200, 300, 280};
constexpr Rect GET_A_NAME_WINDOW{20, 200, 400, 280};

// Waits for the first key and types the name from it on the window's entry
// line at (25, 265), 24 characters at most, into result (of size bytes).
// Escape, Backspace or Enter as the first key, or the close box, leave
// result as it was.
void enter_name(char *result, int size);

} // namespace arrange

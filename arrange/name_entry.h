// The name entry of the two small windows at (20, 200) (a new label or type
// name, a new pick-list entry).
#pragma once

// Waits for the first key and types the name from it on the window's entry
// line at (25, 265), 24 characters at most, into result (of size bytes).
// Escape, Backspace or Enter as the first key, or the close box, leave
// result as it was.
void enter_name(char *result, int size);

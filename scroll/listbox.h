// The list box: the one chooser of a row out of many, ten rows at a time,
// with a scroll bar and an OK button.
#pragma once

#include <cstdint>

// The rows, filled by the caller (entry 0 is the first row), and the index of
// the last row: 0 means fewer than two rows, a negative value an empty list.
extern char list1[100][40];
extern std::int16_t listboxlen;

// Shows the box with its corner at (x, y) and returns the selected row when
// it is closed; 101 at once when listboxlen is 0. Cannot be cancelled.
std::int16_t ListBox(std::int16_t x, std::int16_t y);
// Draws rows first to last of the box at (x, y), the selected one inverted.
void ShowList(std::int16_t first, std::int16_t last, std::int16_t selected, std::int16_t x,
              std::int16_t y);
// Moves the thumb of the scroll bar at x sx from old_top to the place of the
// selected row and returns its new top.
std::int16_t LBYset(std::int16_t selected, std::int16_t sx, std::int16_t old_top, double scale,
                    std::int16_t base);

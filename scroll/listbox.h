// The list box: the one chooser of a row out of many, ten rows at a time,
// with a scroll bar and an OK button.
#pragma once

#include <cstdint>

#include "platform/rect.h"

// The rows, filled by the caller (entry 0 is the first row), and the index of
// the last row: 0 means fewer than two rows, a negative value an empty list.
extern char list1[100][40];
extern std::int16_t listboxlen;

// The parts of a box with its corner at (x, y), each drawn and hit-tested by
// its name. The scroll bar stands at x + 200, 20 pixels wide.
constexpr Rect listbox_window(int x, int y) {
    return rect_of(x, y, x + 225, y + 200);
}
constexpr Rect listbox_up_button(int x, int y) {
    return rect_of(x + 200, y + 5, x + 220, y + 25);
}
// The up arrow answers from the window's top edge, 5 pixels above its button.
constexpr Rect listbox_up_area(int x, int y) {
    return rect_of(x + 200, y, x + 220, y + 25);
}
constexpr Rect listbox_down_button(int x, int y) {
    return rect_of(x + 200, y + 120, x + 220, y + 140);
}
// The track between the arrows, where the thumb moves.
constexpr Rect listbox_track(int x, int y) {
    return rect_of(x + 200, y + 25, x + 220, y + 119);
}
// The thumb with its top at top, on the scroll bar at sx.
constexpr Rect listbox_thumb(int sx, int top) {
    return rect_of(sx, top, sx + 20, top + 20);
}
constexpr Rect listbox_ok_button(int x, int y) {
    return rect_of(x + 82, y + 160, x + 132, y + 180);
}
// Where a click chooses a row (row k from y + 10 + 12k).
constexpr Rect listbox_rows_area(int x, int y) {
    return rect_of(x + 10, y + 10, x + 175, y + 132);
}
// The band of the k-th row shown, and where its text begins.
constexpr Rect listbox_row_band(int x, int y, int k) {
    return rect_of(x + 10, y + 8 + 12 * k, x + 185, y + 18 + 12 * k);
}
constexpr int listbox_row_text_x(int x) {
    return x + 15;
}
constexpr int listbox_row_text_y(int y, int k) {
    return y + 10 + 12 * k;
}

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

// Filling inside the toolkit (one horizontal line per pixel row, never a
// bar), and a text written in a colour.
#pragma once

#include "platform/graphics.h"
#include "platform/rect.h"

// Fills rows top to bottom from x left to right (all inclusive) in the
// current colour.
inline void fill_rows(int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
        line(left, y, right, y);
}
inline void fill_rows(const Rect &area) {
    fill_rows(area.left, area.top, area.right, area.bottom);
}
// Fills the rectangle in a colour; the drawing goes on in black.
inline void fill_in(int colour, const Rect &area) {
    const DrawingColour in(colour);
    fill_rows(area);
}
// Writes a text in a colour; the drawing goes on in black.
inline void text_in(int colour, int x, int y, const char *text) {
    const DrawingColour in(colour);
    outtextxy(x, y, text);
}

// Filling inside the toolkit: one horizontal line per pixel row, never a bar.
#pragma once

#include "platform/graphics.h"

// Fills rows top to bottom from x left to right (all inclusive) in the
// current colour.
inline void fill_rows(int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
        line(left, y, right, y);
}

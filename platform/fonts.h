// Glyph tables of the two fonts of the graphics screen (generated into
// font_tables.cpp by tools/make_font_tables.py).
#pragma once

#include <cstdint>

namespace plat {

// Font 0: 256 glyphs of 8 rows, the leftmost pixel in the top bit.
extern const std::uint8_t font8x8[256][8];

// Font 2: the printable characters 32..126. Each glyph spans left..right
// units horizontally around its centre; capitals reach from y -12 to the
// baseline at y 9. Its strokes are count points from offset in
// stroke_points, as x, y pairs; the pair (-128, -128) lifts the pen.
struct StrokeGlyph {
    std::int8_t left;
    std::int8_t right;
    std::uint16_t offset;
    std::uint16_t count;
};
extern const StrokeGlyph stroke_glyphs[95];
extern const std::int8_t stroke_points[];

} // namespace plat

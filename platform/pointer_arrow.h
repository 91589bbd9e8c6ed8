// The mouse pointer as the live screens draw it over the picture (never into
// the framebuffer): an arrow of 11 by 18 pixels, black outline and white
// body, its tip at the pointer's position.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// Draws the arrow into pixels (colour numbers, width by height, row by row)
// with its tip at (x, y), clipped at the right and bottom edges.
void draw_pointer_arrow(std::vector<std::uint8_t> &pixels, int width, int height, int x, int y);

} // namespace plat

// The screen scaled to any size with sharp pixels: as if enlarged by the
// whole factor at or just above the size (each screen pixel a square), then
// reduced smoothly (linear) to it. At a whole multiple each screen pixel is
// exactly a square of pixels; at any other size an edge between two screen
// pixels softens over at most one pixel, and no screen pixel is drawn wider
// than its neighbours. One pass, straight from the 16-colour screen.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// One axis: for each shown pixel the two screen pixels it takes (first and
// second) and the weight of the second, 0 to 256.
struct ScaleAxis {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<std::uint16_t> weight;
};
// The axis for a screen of size pixels shown on shown pixels.
ScaleAxis sharp_axis(int size, int shown);

// Scales the screen (colour numbers, width by height, row by row) through
// the palette (0xRRGGBB) into out (0xFFRRGGBB: opaque ARGB, or RGB with its
// unused byte set; pitch pixels a row), whose size the two axes give.
void sharp_scale(const std::uint8_t *screen, int width, int height, const std::uint32_t *palette,
                 const ScaleAxis &across, const ScaleAxis &down, std::uint32_t *out, int pitch);

} // namespace plat

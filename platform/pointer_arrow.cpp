/*
 * Stamps a fixed character picture of the pointer into a buffer of colour numbers that the caller
 * owns. Nothing is kept between calls, and pixels under the blank cells stay as they were.
 */
#include "platform/pointer_arrow.h"

namespace plat {

namespace {

// X outline, o body, anything else transparent.
const char *const kArrow[] = {
    "X          ", "XX         ", "XoX        ", "XooX       ", "XoooX      ", "XooooX     ",
    "XoooooX    ", "XooooooX   ", "XoooooooX  ", "XooooooooX ", "XoooooXXXXX", "XooXooX    ",
    "XoX XooX   ", "XX  XooX   ", "X    XooX  ", "     XooX  ", "      XooX ", "      XXX  ",
};
constexpr int kArrowW = 11;
constexpr int kArrowH = 18;

} // namespace

void draw_pointer_arrow(std::vector<std::uint8_t> &pixels, int width, int height, int x, int y) {
    // A negative position draws nothing, as the loops clip only right and bottom: at x = 635 of
    // 640, columns 0 to 4 appear.
    if (x < 0 || y < 0 || pixels.size() < static_cast<std::size_t>(width) * height)
        return;
    for (int row = 0; row < kArrowH && y + row < height; ++row)
        for (int col = 0; col < kArrowW && kArrow[row][col] != '\0' && x + col < width; ++col) {
            const char c = kArrow[row][col];
            if (c == 'X' || c == 'o')
                pixels[static_cast<std::size_t>(y + row) * width + x + col] = c == 'X' ? 0 : 15;
        }
}

} // namespace plat

/*
 * Recognises text in a snapshot by comparing 8 by 8 pixel cells with the font's glyphs, either
 * checking an expected text or trying characters until one fits.
 */
#include "screen_text.h"

#include "platform/fonts.h"

namespace search_test {

namespace {

// Whether the cell at (x, y) shows glyph c in colour exactly.
bool cell_is(const th::Snapshot &snap, int x, int y, unsigned char c, int colour) {
    for (int r = 0; r < 8; ++r) {
        for (int b = 0; b < 8; ++b) {
            const int px = x + b, py = y + r;
            if (px < 0 || py < 0 || px >= snap.width || py >= snap.height)
                return false;
            // The highest bit is the leftmost pixel. Pixels outside the glyph may have any colour
            // but the text's, so a blank matches any cell without that colour.
            const bool on = (plat::font8x8[c][r] & (0x80 >> b)) != 0;
            if (on != (snap.at(px, py) == colour))
                return false;
        }
    }
    return true;
}

} // namespace

bool text_shown(const th::Snapshot &snap, int x, int y, const std::string &text, int colour) {
    if (snap.width == 0)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!cell_is(snap, x + 8 * static_cast<int>(i), y, static_cast<unsigned char>(text[i]),
                     colour))
            return false;
    return true;
}

std::string read_text(const th::Snapshot &snap, int x, int y, int length, int colour) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        // A cell that fits no printable ASCII glyph reads as a question mark.
        char found = '?';
        for (int c = 32; c < 127; ++c) {
            if (cell_is(snap, x + 8 * i, y, static_cast<unsigned char>(c), colour)) {
                found = static_cast<char>(c);
                break;
            }
        }
        out += found;
    }
    // Trailing blanks go, so callers may read more cells than the text fills.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace search_test

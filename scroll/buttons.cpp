/*
 * Draws the toolkit's buttons from single lines and filled rows, in a raised and a pressed
 * picture, with centred text or a glyph on the face. The Rect forms forward to the coordinate
 * forms, and ButtonPress plays the pressed picture, the wait and the raised picture in turn. All
 * drawing goes through the graphics library's current colour, so the order of the colour changes
 * matters. Each picture fills its whole face before the label or glyph goes on, which also wipes
 * what an earlier picture left there.
 */
#include "scroll/buttons.h"

#include "platform/graphics.h"
#include "platform/input.h"
#include "scroll/fill.h"
#include "scroll/services.h"

namespace {

// x is the middle of the text and y its top edge. A null label leaves the face blank.
void centred_label(int x, int y, const char *label) {
    if (!label)
        return;
    const TextJustified centred(CENTER_TEXT, TOP_TEXT);
    outtextxy(x, y, label);
}

} // namespace

// The white lines go first and the dark ones over them: the dark bottom lines take over the lower
// left corner pixels. The dark right lines start one row below the white top lines, so the upper
// right corner stays white.
void draw_ms_button(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                    const char *label, std::int16_t kind) {
    const int L = left, T = top, R = right, B = bottom;
    setcolor(BLACK);
    rectangle(L, T, R, B);
    setcolor(LIGHTGRAY);
    fill_rows(L + 1, T + 1, R - 1, B - 1);
    setcolor(PALETTE_WHITE);
    line(L + 1, T + 1, R - 1, T + 1);
    line(L + 2, T + 2, R - 2, T + 2);
    line(L + 1, T + 1, L + 1, B - 1);
    line(L + 2, T + 2, L + 2, B - 2);
    setcolor(PALETTE_DARKGRAY);
    line(R - 1, T + 2, R - 1, B - 1);
    line(R - 2, T + 3, R - 2, B - 2);
    line(L + 1, B - 1, R - 1, B - 1);
    line(L + 2, B - 2, R - 2, B - 2);
    // The label is written in the current colour, which is still dark grey here.
    setcolor(BLACK);
    switch (kind) {
    case BUTTON_LABEL:
        // For a button 450, 140, 490, 160 the text is centred on x 470 with its top at y 147;
        // pressed, it stands at 472, 149.
        centred_label(L + (R - L) / 2, T + 7, label);
        break;
    case BUTTON_UP:
        uparrow(left, top, static_cast<std::int16_t>(R - L), static_cast<std::int16_t>(B - T));
        break;
    case BUTTON_DOWN:
        downarrow(left, top, static_cast<std::int16_t>(R - L), static_cast<std::int16_t>(B - T));
        break;
    case BUTTON_CLOSE:
        exitbar(left, top, right, bottom);
        break;
    default:
        break;
    }
}

// A black line inside the top and left edges takes the place of the light bevel.
void push_ms_button(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                    const char *label, std::int16_t kind) {
    const int L = left, T = top, R = right, B = bottom;
    setcolor(BLACK);
    rectangle(L, T, R, B);
    setcolor(LIGHTGRAY);
    fill_rows(L + 1, T + 1, R - 1, B - 1);
    setcolor(BLACK);
    line(L + 1, T + 1, R - 1, T + 1);
    line(L + 1, T + 1, L + 1, B - 1);
    // The glyph's box moves by 2 but keeps its size, so the pressed glyph has the same shape as
    // the raised one.
    const auto x2 = static_cast<std::int16_t>(L + 2), y2 = static_cast<std::int16_t>(T + 2);
    const auto w = static_cast<std::int16_t>(R - L), h = static_cast<std::int16_t>(B - T);
    switch (kind) {
    case BUTTON_LABEL:
        centred_label(L + (R - L) / 2 + 2, T + 9, label);
        break;
    case BUTTON_UP:
        uparrow(x2, y2, w, h);
        break;
    case BUTTON_DOWN:
        downarrow(x2, y2, w, h);
        break;
    case BUTTON_CLOSE:
        // exitbar takes corners, not a size, so both corners have to move.
        exitbar(x2, y2, static_cast<std::int16_t>(R + 2), static_cast<std::int16_t>(B + 2));
        break;
    default:
        break;
    }
}

void ButtonPress(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                 const char *label, std::int16_t kind) {
    // One guard covers both pictures and the wait between them, so the pointer stays hidden until
    // the button is drawn raised again.
    const PointerHidden hidden;
    push_ms_button(left, top, right, bottom, label, kind);
    Mwait();
    draw_ms_button(left, top, right, bottom, label, kind);
}

void draw_ms_button(const Rect &button, const char *label, std::int16_t kind) {
    draw_ms_button(button.left, button.top, button.right, button.bottom, label, kind);
}

void push_ms_button(const Rect &button, const char *label, std::int16_t kind) {
    push_ms_button(button.left, button.top, button.right, button.bottom, label, kind);
}

void ButtonPress(const Rect &button, const char *label, std::int16_t kind) {
    ButtonPress(button.left, button.top, button.right, button.bottom, label, kind);
}

void uparrow(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
    // For a box of 20 by 20, q is 2 and t is 6: the base runs from x + 6 to x + 14 at y + 12 and
    // the tip is at x + 10, y + 8.
    const int q = height / 8, t = width / 3;
    const int base = y + height - 4 * q, tip = y + 4 * q, m = x + width / 2;
    setcolor(BLACK);
    line(x + t, base, x + width - t, base);
    line(x + t, base, m, tip);
    line(x + width - t, base, m, tip);
    setfillstyle(SOLID_FILL, BLACK);
    // The fill spreads until it meets black, so the outline must be closed and black first, and
    // the seed one row above the base must lie inside it.
    floodfill(m, base - 1, BLACK);
}

void downarrow(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
    const int q = height / 8, t = width / 3;
    // The up arrow mirrored: in a box 20 high the base is at y + 8, the tip at y + 12, and the
    // seed goes below the base.
    const int base = y + 4 * q, tip = y + height - 4 * q, m = x + width / 2;
    setcolor(BLACK);
    line(x + t, base, x + width - t, base);
    line(x + t, base, m, tip);
    line(x + width - t, base, m, tip);
    setfillstyle(SOLID_FILL, BLACK);
    floodfill(m, base + 1, BLACK);
}

void exitbar(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    const int c = top + (bottom - top) / 2;
    // The same third is taken off both sides, so rounding keeps the bar centred: a box from 0 to
    // 20 gives 6 to 14.
    const int x1 = left + (right - left) / 3, x2 = right - (right - left) / 3;
    setcolor(PALETTE_WHITE);
    line(x1, c - 1, x2, c - 1);
    line(x1, c, x2, c);
    setcolor(PALETTE_DARKGRAY);
    line(x1 + 1, c + 1, x2 + 1, c + 1);
    line(x2 + 1, c, x2 + 1, c + 1);
    setcolor(BLACK);
}

void pushbutton3(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
    // Half of dx is the gap between the two frames. A width of 300 gives dx 10 and a gap of 5; up
    // to 60 the gap is 0 and the frames' sides coincide.
    const int dx = width > 60 ? width / 30 : 1;
    const int dy = height > 60 ? height / 30 : 1;
    const int a = x + dx / 2, b = y + dy / 2, c = x + width - dx / 2, d = y + height - dy / 2;
    setcolor(BLACK);
    rectangle(x, y, x + width, y + height);
    rectangle(a, b, c, d);
    line(x, y, a, b);
    line(c, d, x + width, y + height);
    setcolor(PALETTE_WHITE);
    line(a + 1, d - 1, c - 1, d - 1);
    line(a + 2, d - 2, c - 7, d - 2);
    line(a + 1, b + 2, a + 1, d - 1);
    line(a + 2, b + 6, a + 2, d - 1);
}

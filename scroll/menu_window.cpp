// The window with a close box, in both programs' forms.
#include "platform/graphics.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/windows.h"

// hoardix's window: a dark grey title bar with the title in white.
void menu_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                 const char *title) {
    const int L = left, T = top, R = right;
    diag_window(left, top, right, bottom);
    setcolor(PALETTE_DARKGRAY);
    line(L + 25, T + 25, R - 3, T + 25);
    fill_rows(L + 25, T + 3, R - 3, T + 24);
    setcolor(PALETTE_WHITE);
    {
        const TextJustified centred(CENTER_TEXT, TOP_TEXT);
        if (title)
            outtextxy(L + 25 + (R - L - 28) / 2, T + 10, title);
    }
    draw_ms_button(close_box(left, top), "", BUTTON_CLOSE);
    setcolor(BLACK);
}

// arrange's window: the title area stays white above its separating line.
void menu_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    const int L = left, T = top, R = right;
    diag_window(left, top, right, bottom);
    setcolor(PALETTE_DARKGRAY);
    line(L + 25, T + 25, R - 3, T + 25);
    draw_ms_button(close_box(left, top), "", BUTTON_CLOSE);
    setcolor(BLACK);
}

void menu_window(const Rect &area, const char *title) {
    menu_window(area.left, area.top, area.right, area.bottom, title);
}

void menu_window(const Rect &area) {
    menu_window(area.left, area.top, area.right, area.bottom);
}

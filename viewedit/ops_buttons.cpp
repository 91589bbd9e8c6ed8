// The button bar of the record browser, with its clipboard icon.
#include "viewedit/viewedit.h"

#include "platform/graphics.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"

namespace hoardix {

namespace {

// The clipboard icon's board and the clip at its top.
constexpr Rect CLIPBOARD_BOARD{55, 410, 80, 445};
constexpr Rect CLIPBOARD_CLIP{63, 407, 72, 417};

void clipboard_icon() {
    // The board.
    setcolor(DARKGRAY);
    rectangle(CLIPBOARD_BOARD);
    fill_rows(CLIPBOARD_BOARD);
    // The sheet of paper on it, with its shadow and writing.
    setcolor(WHITE);
    rectangle(60, 420, 75, 440);
    fill_rows(60, 415, 75, 440);
    setcolor(BLACK);
    line(62, 441, 76, 441);
    line(64, 442, 77, 442);
    line(76, 441, 76, 422);
    line(77, 442, 77, 423);
    for (int y = 418; y <= 436; y += 3)
        line(62, y, 73, y);
    // The clip, lit on its left and top edges.
    rectangle(CLIPBOARD_CLIP);
    fill_rows(CLIPBOARD_CLIP);
    setcolor(WHITE);
    line(63, 407, 63, 417);
    line(63, 407, 72, 407);
}

} // namespace

void DrawOpsButtons(std::int16_t on) {
    if (on == 1) {
        draw_ms_button(OPS_FIRST_BUTTON, "First", BUTTON_LABEL);
        draw_ms_button(OPS_LAST_BUTTON, "Last", BUTTON_LABEL);
        draw_ms_button(OPS_DELETE_BUTTON, "Delete", BUTTON_LABEL);
        draw_ms_button(OPS_EDIT_BUTTON, "EDIT", BUTTON_LABEL);
        draw_ms_button(OPS_EXIT_BUTTON, "EXIT", BUTTON_LABEL);
        clipboard_icon();
        // The hot letters, one pixel right of the same letters of the labels.
        setcolor(LIGHTRED);
        outtextxy(111, 427, "F");
        outtextxy(195, 427, "L");
        outtextxy(347, 427, "D");
        outtextxy(435, 427, "E");
        outtextxy(523, 427, "X");
        outtextxy(64, 425, "C");
    } else {
        // The bar from First to EXIT, and the clipboard icon with its shadow.
        setcolor(LIGHTGRAY);
        fill_rows(OPS_FIRST_BUTTON.left, OPS_FIRST_BUTTON.top, OPS_EXIT_BUTTON.right,
                  OPS_EXIT_BUTTON.bottom);
        fill_rows(40, 405, 80, 450);
    }
    setcolor(BLACK);
}

} // namespace hoardix

// The hits of a search shown one by one on the main screen, stepped through
// with the arrow keys, the mouse wheel and the scroll bar's arrow buttons.
#include "search/search.h"

#include <cstdio>

#include "collection/hoardix_finance.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/services.h"
#include "search/search_dialog.h"
#include "viewedit/viewedit.h"

namespace {

void erase_current() {
    ShowRecord(RecordNum, 0, 0);
    MouseState(0);
    ShowRecordNum(0);
    ShowFinanceData(0);
    MouseState(1);
}

void show_current() {
    ShowRecord(RecordNum, 1, 0);
    MouseState(0);
    ShowRecordNum(1);
    FigureFinanceData(RecordNum);
    ShowFinanceData(1);
    ScrollUpdate();
    MouseState(1);
}

// Makes hit number i current, erasing the record shown before.
void step_to(int i) {
    erase_current();
    RecordNum = searchbase[i];
    show_current();
}

// Up shows the next hit, Down the one before; at either end nothing moves.
void arrow_key(int &at, int last) {
    const int scan = key >> 8;
    if (scan == keycode::UpScan) {
        kbwait();
        if (at < last)
            step_to(++at);
    } else if (scan == keycode::DownScan) {
        kbwait();
        if (at > 0)
            step_to(--at);
    }
}

void erase_band() {
    MouseState(0);
    setcolor(LIGHTGRAY);
    for (int y = 410; y <= 425; ++y)
        line(100, y, 540, y);
    for (int y = 430; y <= 452; ++y)
        line(300, y, 340, y);
    setcolor(BLACK);
    MouseState(1);
}

} // namespace

void ShowSearchResults(std::int16_t before) {
    if (sba < 0) {
        MouseState(1);
        return;
    }
    const int last = sba < SEARCH_SLOTS ? sba : SEARCH_SLOTS - 1;

    MouseState(0);
    setcolor(BLACK);
    for (int y = 410; y <= 425; ++y)
        line(100, y, 540, y);
    char band[80];
    std::snprintf(band, sizeof band, "Use Arrows (Icons or Keys) to Scroll %d Records...",
                  last + 1);
    setcolor(PALETTE_WHITE);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(124, 414, band);
    setcolor(BLACK);
    draw_ms_button(300, 430, 340, 452, "EXIT", BUTTON_LABEL);
    MouseState(1);

    RecordNum = before;
    step_to(0);
    int at = 0;

    for (;;) {
        platform_expect_pointer_shown("the search results");
        key = getkey();
        if (key != 0) {
            if ((key & 0xFF) == keycode::EscChar)
                break;
            arrow_key(at, last);
            continue;
        }
        if (mouse_query() != 1) {
            // The wheel steps through the hits as the arrow keys do.
            while ((key = wheel_key()) != 0)
                arrow_key(at, last);
            continue;
        }
        if (mhit(300, 340, 430, 452)) {
            ButtonPress(300, 430, 340, 452, "EXIT", BUTTON_LABEL);
            break;
        }
        if (last < 1 || !(mouseX > 619 && mouseX < 639))
            continue;
        // No wait for the release: holding a button runs through the hits.
        if (mouseY > 20 && mouseY < 40) {
            MouseState(0);
            push_ms_button(619, 20, 639, 40, "", 1);
            MouseState(1);
            if (at < last)
                step_to(++at);
            MouseState(0);
            draw_ms_button(619, 20, 639, 40, "", BUTTON_UP);
            MouseState(1);
        } else if (mouseY > 440 && mouseY < 460) {
            MouseState(0);
            push_ms_button(619, 440, 639, 460, "", 2);
            MouseState(1);
            if (at > 0)
                step_to(--at);
            MouseState(0);
            draw_ms_button(619, 440, 639, 460, "", BUTTON_DOWN);
            MouseState(1);
        }
    }
    erase_band();
}

// The hits of a search shown one by one on the main screen, stepped through
// with the arrow keys, the mouse wheel and the scroll bar's arrow buttons.
#include "search/search.h"

#include <cstdio>

#include "collection/hoardix_finance.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/services.h"
#include "search/search_dialog.h"
#include "viewedit/viewedit.h"

namespace hoardix {

namespace {

void erase_current() {
    ShowRecord(RecordNum, 0, 0);
    const PointerHidden hidden;
    ShowRecordNum(0);
    ShowFinanceData(0);
}

void show_current() {
    ShowRecord(RecordNum, 1, 0);
    const PointerHidden hidden;
    ShowRecordNum(1);
    FigureFinanceData(RecordNum);
    ShowFinanceData(1);
    ScrollUpdate();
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
    const PointerHidden hidden;
    fill_in(LIGHTGRAY, RESULTS_BAND);
    fill_in(LIGHTGRAY, RESULTS_EXIT_BUTTON);
}

} // namespace

void ShowSearchResults(std::int16_t before) {
    if (sba < 0) {
        MouseState(1);
        return;
    }
    const int last = sba < SEARCH_SLOTS ? sba : SEARCH_SLOTS - 1;

    {
        const PointerHidden hidden;
        setcolor(BLACK);
        fill_rows(RESULTS_BAND);
        char band[80];
        std::snprintf(band, sizeof band, "Use Arrows (Icons or Keys) to Scroll %d Records...",
                      last + 1);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        text_in(PALETTE_WHITE, 124, 414, band);
        draw_ms_button(RESULTS_EXIT_BUTTON, "EXIT", BUTTON_LABEL);
    }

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
        if (mhit(RESULTS_EXIT_BUTTON)) {
            ButtonPress(RESULTS_EXIT_BUTTON, "EXIT", BUTTON_LABEL);
            break;
        }
        if (last < 1)
            continue;
        // No wait for the release: holding a button runs through the hits.
        if (mhit(SCROLL_UP_BUTTON)) {
            {
                const PointerHidden hidden;
                push_ms_button(SCROLL_UP_BUTTON, "", BUTTON_UP);
            }
            if (at < last)
                step_to(++at);
            const PointerHidden hidden;
            draw_ms_button(SCROLL_UP_BUTTON, "", BUTTON_UP);
        } else if (mhit(SCROLL_DOWN_BUTTON)) {
            {
                const PointerHidden hidden;
                push_ms_button(SCROLL_DOWN_BUTTON, "", BUTTON_DOWN);
            }
            if (at > 0)
                step_to(--at);
            const PointerHidden hidden;
            draw_ms_button(SCROLL_DOWN_BUTTON, "", BUTTON_DOWN);
        }
    }
    erase_band();
}

} // namespace hoardix

// The record browser of the View/Edit menu: the arrow keys, the scroll bar
// and the button bar move through the records.
#include "viewedit/viewedit.h"

#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/services.h"
#include "shell/help.h"
#include "viewedit/view_internal.h"

namespace hoardix {

namespace {

// Browsing reaches the blank slot after the last record, but never beyond
// the last slot of the store.
bool can_go_forward() {
    return RecordNum <= filecount && RecordNum < STORE_SLOTS - 1;
}

// Moves to a slot with the full refresh; the totals stay as they are.
void go_to(std::int16_t slot) {
    erase_view(false);
    RecordNum = slot;
    draw_view(false, false);
}

// What a letter key or the matching button does; false when it leaves.
bool letter_action(int letter) {
    switch (letter) {
    case 'F':
        FirstLastRecord(1);
        break;
    case 'L':
        FirstLastRecord(0);
        break;
    case 'D':
        DeleteRecord();
        break;
    case 'E':
        EditOps();
        break;
    case 'C':
        Clipboard();
        break;
    case '?':
        Help(5);
        break;
    case 'X':
        return false;
    default:
        break;
    }
    return true;
}

// One turn's keyboard part; false when the browser is to be left.
bool handle_key() {
    const int scan = key >> 8;
    if (scan == keycode::UpScan) {
        kbwait();
        const PointerHidden hidden;
        if (can_go_forward())
            RecordPlus();
        return true;
    }
    if (scan == keycode::DownScan) {
        kbwait();
        const PointerHidden hidden;
        if (RecordNum > 0)
            RecordMinus();
        return true;
    }
    int letter = key & 0xFF;
    if (letter == keycode::EscChar)
        return false;
    if (letter >= 0x61)
        letter -= 32;
    return letter_action(letter);
}

// One press of the left button; every area is tested in turn, each with the
// thumb where it stands at that moment. False when the browser is left.
bool handle_click() {
    HelpCheck(5);
    if (mhit(SCROLL_UP_BUTTON)) {
        ButtonPress(SCROLL_UP_BUTTON, "", BUTTON_UP);
        const PointerHidden hidden;
        if (can_go_forward())
            RecordPlus();
    }
    if (mhit(SCROLL_DOWN_BUTTON)) {
        ButtonPress(SCROLL_DOWN_BUTTON, "", BUTTON_DOWN);
        const PointerHidden hidden;
        if (RecordNum > 0)
            RecordMinus();
    }
    if (mhit(LEGAL_PAD))
        ShowFunGraph();
    if (mhit(OPS_EXIT_BUTTON)) {
        ButtonPress(OPS_EXIT_BUTTON, "EXIT", BUTTON_LABEL);
        return false;
    }
    // The track above and below the thumb, from x 620, pages.
    if (mhit(rect_of(620, 40, 639, ScrollY))) {
        Mwait();
        FigureScroll(1);
    }
    if (mhit(rect_of(620, ScrollY + 20, 639, 438))) {
        Mwait();
        FigureScroll(0);
    }
    if (mhit(OPS_CLIPBOARD))
        Clipboard();
    if (mhit(OPS_FIRST_BUTTON))
        FirstLastRecord(1);
    if (mhit(OPS_LAST_BUTTON))
        FirstLastRecord(0);
    if (mhit(OPS_DELETE_BUTTON)) {
        // One click deletes one record: without waiting for the release the
        // loop would delete again on every turn the button stays down.
        Mwait();
        DeleteRecord();
    }
    if (mhit(OPS_EDIT_BUTTON))
        EditOps();
    if (mhit(rect_of(620, ScrollY, 639, ScrollY + 20)))
        ve::drag_thumb();
    return true;
}

} // namespace

void ViewOps() {
    for (;;) {
        platform_expect_pointer_shown("the record browser");
        key = getkey();
        if (key != 0) {
            if (!handle_key())
                return;
        } else if (mouse_query() == 1) {
            if (!handle_click())
                return;
        } else {
            // The wheel steps through the records as the arrow keys do.
            while ((key = wheel_key()) != 0)
                handle_key();
        }
    }
}

void RecordPlus() {
    go_to(static_cast<std::int16_t>(RecordNum + 1));
}

void RecordMinus() {
    go_to(static_cast<std::int16_t>(RecordNum - 1));
}

void FirstLastRecord(std::int16_t first) {
    const PointerHidden hidden;
    if (first == 1)
        push_ms_button(OPS_FIRST_BUTTON, "First", BUTTON_LABEL);
    else
        push_ms_button(OPS_LAST_BUTTON, "Last", BUTTON_LABEL);
    go_to(first == 1 ? 0 : filecount);
    DrawOpsButtons(1);
}

void FigureScroll(std::int16_t direction) {
    const PointerHidden hidden;
    if (filecount > 0) {
        // Worked out in floating point and truncated: 0 below ten records.
        const int step = static_cast<int>(static_cast<double>(filecount + 1) / 100.0 * ScrollPctg);
        if (direction == 1) {
            if (RecordNum + step + 1 <= filecount)
                go_to(static_cast<std::int16_t>(RecordNum + step));
        } else {
            if (RecordNum - 1 - step >= 0)
                go_to(static_cast<std::int16_t>(RecordNum - step));
        }
    }
}

} // namespace hoardix

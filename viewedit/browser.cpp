// The record browser of the View/Edit menu: the arrow keys, the scroll bar
// and the button bar move through the records.
#include "viewedit/viewedit.h"

#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/services.h"
#include "shell/help.h"
#include "viewedit/view_internal.h"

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
        MouseState(0);
        if (can_go_forward())
            RecordPlus();
        MouseState(1);
        return true;
    }
    if (scan == keycode::DownScan) {
        kbwait();
        MouseState(0);
        if (RecordNum > 0)
            RecordMinus();
        MouseState(1);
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
    if (mhit(619, 639, 20, 40)) {
        ButtonPress(619, 20, 639, 40, "", BUTTON_UP);
        MouseState(0);
        if (can_go_forward())
            RecordPlus();
        MouseState(1);
    }
    if (mhit(619, 639, 440, 460)) {
        ButtonPress(619, 440, 639, 460, "", BUTTON_DOWN);
        MouseState(0);
        if (RecordNum > 0)
            RecordMinus();
        MouseState(1);
    }
    if (mhit(500, 610, 200, 370))
        ShowFunGraph();
    if (mhit(500, 560, 420, 440)) {
        ButtonPress(500, 420, 560, 440, "EXIT", BUTTON_LABEL);
        return false;
    }
    if (mhit(620, 639, 40, ScrollY)) {
        Mwait();
        FigureScroll(1);
    }
    if (mhit(620, 639, ScrollY + 20, 438)) {
        Mwait();
        FigureScroll(0);
    }
    if (mhit(55, 80, 407, 445))
        Clipboard();
    if (mhit(100, 160, 420, 440))
        FirstLastRecord(1);
    if (mhit(180, 240, 420, 440))
        FirstLastRecord(0);
    if (mhit(340, 400, 420, 440)) {
        // One click deletes one record: without waiting for the release the
        // loop would delete again on every turn the button stays down.
        Mwait();
        DeleteRecord();
    }
    if (mhit(420, 480, 420, 440))
        EditOps();
    if (mhit(620, 639, ScrollY, ScrollY + 20))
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
    MouseState(0);
    if (first == 1)
        push_ms_button(100, 420, 160, 440, "First", BUTTON_LABEL);
    else
        push_ms_button(180, 420, 240, 440, "Last", BUTTON_LABEL);
    go_to(first == 1 ? 0 : filecount);
    DrawOpsButtons(1);
    MouseState(1);
}

void FigureScroll(std::int16_t direction) {
    MouseState(0);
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
    MouseState(1);
}

// The one-record clipboard window: IN copies the record on display (the
// "Notepad") into the clipboard, OUT copies the clipboard over it.
#include "collection/hoardix_fields.h"
#include "collection/text_copy.h"
#include "platform/keycodes.h"
#include "viewedit/viewedit.h"

#include <cstdio>

#include "collection/data_file.h"
#include "collection/hoardix_finance.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/hoardix_messages.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "viewedit/view_internal.h"

namespace hoardix {

namespace {

enum class Choice { none, copy_in, paste };

// The most characters the window shows of a field: 32 of the comment, 23 of
// another text, a spelling or a condition word, a number whole.
std::size_t shown_chars(int field_number) {
    if (field_number == 13)
        return 32;
    const FieldKind kind = field_info(field_number).kind;
    return kind == FieldKind::whole || kind == FieldKind::amount ? SIZE_MAX : 23;
}

Choice wait_for_choice() {
    for (;;) {
        platform_expect_pointer_shown("the clipboard window");
        key = getkey();
        if (key != 0) {
            int ch = key & 0xFF;
            if (ch == keycode::EscChar || ch == keycode::EnterChar)
                return Choice::none;
            if (ch > 0x60)
                ch -= 32;
            if (ch == 'I')
                return Choice::copy_in;
            if (ch == 'O')
                return Choice::paste;
        } else if (mouse_query() == 1) {
            if (WinClose(CLIPBOARD_WINDOW))
                return Choice::none;
            if (mhit(CLIPBOARD_IN_BUTTON)) {
                ButtonPress(CLIPBOARD_IN_BUTTON, "IN", BUTTON_LABEL);
                return Choice::copy_in;
            }
            if (mhit(CLIPBOARD_OUT_BUTTON)) {
                ButtonPress(CLIPBOARD_OUT_BUTTON, "OUT", BUTTON_LABEL);
                return Choice::paste;
            }
        }
    }
}

// Copies the clipboard over the record on display. The store has changed,
// so it is marked unsaved and the totals and the finance panel follow; a
// record pasted into the blank slot joins the file as one typed there does,
// so that what a save writes is what the user sees.
void paste() {
    const int s = RecordNum;
    // A data file gives back at most 1999 records: a record in the last
    // slot would be lost at the next Open.
    if (s >= MAX_RECORDS_READ) {
        MsgDialog("A collection holds at most 1999 records");
        return;
    }
    const PointerHidden hidden;
    ShowRecord(RecordNum, 0, 0);
    copy_fields(slot_fields(s), clipboard_fields());
    editflag = 1;
    ShowRecord(RecordNum, 1, 0);
    redraw_totals();
    ve::admit_blank_slot();
}

} // namespace

void ClipCopyIn() {
    if (RecordNum < 0 || RecordNum >= STORE_SLOTS)
        return;
    const int s = RecordNum;
    copy_fields(clipboard_fields(), slot_fields(s));
}

void ClipDisp() {
    char text[80];
    const int x = 310;
    setcolor(BLACK);
    for (int n = 1; n <= FIELD_COUNT; ++n) {
        copy_text(text, sizeof text, field_text(clipboard_fields(), n).c_str(), shown_chars(n));
        outtextxy(x, 130 + 12 * (n - 1), text);
    }
}

void Clipboard() {
    SavedScreen under = save_under(CLIPBOARD_WINDOW);
    menu_window(CLIPBOARD_WINDOW, "Clipboard");
    ClipDisp();
    draw_ms_button(CLIPBOARD_IN_BUTTON, "IN", BUTTON_LABEL);
    draw_ms_button(CLIPBOARD_OUT_BUTTON, "OUT", BUTTON_LABEL);
    setcolor(BLACK);
    outtextxy(310, 320, "IN:  Copy Notepad to Clipboard");
    outtextxy(310, 370, "OUT: Copy Clipboard to Notepad");
    {
        const DrawingColour hot(LIGHTRED);
        outtextxy(433, 297, "I");
        outtextxy(429, 347, "O");
    }
    MouseState(1);

    const Choice choice = wait_for_choice();
    if (choice == Choice::copy_in)
        ClipCopyIn();
    under.put_back();
    if (choice == Choice::paste && RecordNum >= 0 && RecordNum < STORE_SLOTS)
        paste();
}

} // namespace hoardix

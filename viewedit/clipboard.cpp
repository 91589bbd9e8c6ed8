// The one-record clipboard window: IN copies the record on display (the
// "Notepad") into the clipboard, OUT copies the clipboard over it.
#include "collection/text_copy.h"
#include "viewedit/viewedit.h"

#include <cstdio>

#include "collection/data_file.h"
#include "collection/record_store.h"
#include "collection/support_files.h"
#include "platform/graphics.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "viewedit/view_internal.h"

namespace {

constexpr int BLACK = 0;
constexpr int LIGHTRED = 12;

enum class Choice { none, copy_in, paste };

Choice wait_for_choice() {
    for (;;) {
        platform_expect_pointer_shown("the clipboard window");
        key = getkey();
        if (key != 0) {
            int ch = key & 0xFF;
            if (ch == 27 || ch == 13)
                return Choice::none;
            if (ch > 0x60)
                ch -= 32;
            if (ch == 'I')
                return Choice::copy_in;
            if (ch == 'O')
                return Choice::paste;
        } else if (mouse_query() == 1) {
            if (WinClose(300, 100))
                return Choice::none;
            if (mhit(420, 460, 290, 310)) {
                ButtonPress(420, 290, 460, 310, "IN", BUTTON_LABEL);
                return Choice::copy_in;
            }
            if (mhit(420, 460, 340, 360)) {
                ButtonPress(420, 340, 460, 360, "OUT", BUTTON_LABEL);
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
    MouseState(0);
    ShowRecord(RecordNum, 0, 0);
    copy_text(type[s], sizeof type[s], ctype, sizeof ctype - 1);
    copy_text(desc[s], sizeof desc[s], cdesc, sizeof cdesc - 1);
    copy_text(mfg[s], sizeof mfg[s], cmfg, sizeof cmfg - 1);
    copy_text(loc[s], sizeof loc[s], cloc, sizeof cloc - 1);
    copy_text(comment[s], sizeof comment[s], ccomment, sizeof ccomment - 1);
    mfgyear[s] = cmfgyear;
    period[s] = cperiod;
    cond[s] = ccond;
    date[s] = cdate;
    pct_org[s] = cpct_org;
    price[s] = cprice;
    value[s] = cvalue;
    stock[s] = cstock;
    editflag = 1;
    ShowRecord(RecordNum, 1, 0);
    redraw_totals();
    ve::admit_blank_slot();
    MouseState(1);
}

} // namespace

void ClipCopyIn() {
    if (RecordNum < 0 || RecordNum >= STORE_SLOTS)
        return;
    const int s = RecordNum;
    copy_text(ctype, sizeof ctype, type[s], sizeof type[s] - 1);
    copy_text(cdesc, sizeof cdesc, desc[s], sizeof desc[s] - 1);
    copy_text(cmfg, sizeof cmfg, mfg[s], sizeof mfg[s] - 1);
    copy_text(cloc, sizeof cloc, loc[s], sizeof loc[s] - 1);
    copy_text(ccomment, sizeof ccomment, comment[s], sizeof comment[s] - 1);
    cmfgyear = mfgyear[s];
    cperiod = period[s];
    ccond = cond[s];
    cdate = date[s];
    cpct_org = pct_org[s];
    cprice = price[s];
    cvalue = value[s];
    cstock = stock[s];
}

void ClipDisp() {
    char text[80];
    const int x = 310;
    setcolor(BLACK);
    auto put = [&](int number) { outtextxy(x, 130 + 12 * (number - 1), text); };
    copy_text(text, sizeof text, ctype, sizeof ctype - 1);
    put(1);
    copy_text(text, sizeof text, cdesc, sizeof cdesc - 1);
    put(2);
    std::snprintf(text, sizeof text, "%d", cmfgyear);
    put(3);
    copy_text(text, sizeof text, spelling_text(cperiod), 23);
    put(4);
    copy_text(text, sizeof text, cmfg, sizeof cmfg - 1);
    put(5);
    std::snprintf(text, sizeof text, "%10.2f", static_cast<double>(cpct_org));
    put(6);
    copy_text(text, sizeof text, condition_word(ccond), 23);
    put(7);
    std::snprintf(text, sizeof text, "%d", cdate);
    put(8);
    std::snprintf(text, sizeof text, "%10.2f", static_cast<double>(cprice));
    put(9);
    std::snprintf(text, sizeof text, "%10.2f", static_cast<double>(cvalue));
    put(10);
    copy_text(text, sizeof text, cloc, sizeof cloc - 1);
    put(11);
    std::snprintf(text, sizeof text, "%10.2f", static_cast<double>(cstock));
    put(12);
    // The window holds 32 characters of the comment.
    copy_text(text, sizeof text, ccomment, 32);
    put(13);
}

void Clipboard() {
    void *under = save_under(300, 100, 580, 400);
    menu_window(300, 100, 580, 400, "Clipboard");
    ClipDisp();
    draw_ms_button(420, 290, 460, 310, "IN", BUTTON_LABEL);
    draw_ms_button(420, 340, 460, 360, "OUT", BUTTON_LABEL);
    setcolor(BLACK);
    outtextxy(310, 320, "IN:  Copy Notepad to Clipboard");
    outtextxy(310, 370, "OUT: Copy Clipboard to Notepad");
    setcolor(LIGHTRED);
    outtextxy(433, 297, "I");
    outtextxy(429, 347, "O");
    setcolor(BLACK);
    MouseState(1);

    const Choice choice = wait_for_choice();
    if (choice == Choice::copy_in)
        ClipCopyIn();
    restore_under(300, 100, under);
    if (choice == Choice::paste && RecordNum >= 0 && RecordNum < STORE_SLOTS)
        paste();
}

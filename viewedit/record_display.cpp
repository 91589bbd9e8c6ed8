// The record panel, the labels, the file information box, the finance panel
// and the scroll-bar thumb of the main screen.
//
// Nothing here fills a rectangle to erase: a value is erased by drawing the
// same text again in the colour behind it, so every caller erases before it
// changes the state the text came from.
#include "collection/hoardix_fields.h"
#include "collection/text_copy.h"
#include "viewedit/viewedit.h"

#include <cstdio>

#include "collection/hoardix_data_file.h"
#include "collection/hoardix_finance.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/services.h"
#include "viewedit/view_internal.h"

namespace hoardix {

std::int16_t ScrollY = SCROLL_THUMB_START;
std::int16_t ScrollPctg = 10;

void reset_scroll_bar() {
    ScrollY = SCROLL_THUMB_START;
    ScrollPctg = 10;
}

namespace {

// The thumb of the scroll bar is a raised button without a label.
void draw_thumb() {
    draw_ms_button(scroll_thumb(ScrollY), "", BUTTON_LABEL);
}

} // namespace

namespace ve {

std::int16_t thumb_top(std::int16_t slot) {
    // Factor and product both in single precision: five slots of 37.8
    // pixels make 189, not 188.99999. The offset is truncated.
    const float factor = 378.0f / static_cast<float>(filecount + 1);
    const float offset = static_cast<float>(slot) * factor;
    return static_cast<std::int16_t>(SCROLL_THUMB_START - static_cast<int>(offset));
}

} // namespace ve

void erase_view(bool with_file_info) {
    ShowRecord(RecordNum, 0, 0);
    ShowRecordNum(0);
    ShowFinanceData(0);
    if (with_file_info)
        ShowFileInfo(filename, 0);
}

void draw_view(bool with_file_info, bool with_totals) {
    ShowRecord(RecordNum, 1, 0);
    ShowRecordNum(1);
    if (with_file_info)
        ShowFileInfo(filename, 1);
    if (with_totals)
        GlobalFinance();
    FigureFinanceData(RecordNum);
    ShowFinanceData(1);
    ScrollUpdate();
}

void redraw_totals() {
    ShowFinanceData(0);
    GlobalFinance();
    FigureFinanceData(RecordNum);
    ShowFinanceData(1);
}

void ShowRecord(std::int16_t slot, std::int16_t show, std::int16_t highlight) {
    // A slot outside the store has nothing to show.
    if (slot < 0 || slot >= STORE_SLOTS)
        return;
    const PointerHidden hidden;
    char text[80];
    for (int row = 1; row <= 13; ++row) {
        int colour = show ? BLUE : WHITE;
        if (row == highlight)
            colour = LIGHTRED;
        setcolor(colour);
        copy_text(text, sizeof text, field_text(slot_fields(slot), row).c_str());
        outtextxy(180, 120 + 20 * row, text);
    }
    setcolor(BLACK);
}

void showfield(std::int16_t x, std::int16_t y, std::int16_t show) {
    char text[48];
    setcolor(show ? WHITE : LIGHTGRAY);
    copy_text(text, sizeof text, dtype, sizeof dtype);
    outtextxy(x, y - 27, text);
    setcolor(show ? BLACK : LIGHTGRAY);
    for (int n = 1; n <= 13; ++n) {
        copy_text(text, sizeof text, field[n - 1], sizeof field[n - 1]);
        outtextxy(x, y + 20 * n, text);
    }
    setcolor(BLACK);
}

void ShowFileInfo(const char *name, std::int16_t show) {
    char text[24];
    const DrawingColour in(show == 1 ? LIGHTBLUE : LIGHTGRAY);
    copy_text(text, sizeof text, name ? name : "", 20);
    outtextxy(410, 89, text);
    std::snprintf(text, sizeof text, "%d", filecount + 1);
    outtextxy(433, 103, text);
}

void ShowRecordNum(std::int16_t show) {
    char text[16];
    const DrawingColour in(show == 1 ? LIGHTBLUE : LIGHTGRAY);
    std::snprintf(text, sizeof text, "%d", RecordNum + 1);
    outtextxy(433, 117, text);
}

void ShowFinanceData(std::int16_t show) {
    const double figures[5] = {filevalue, paidout, pctgfile, pctgchange, amountchange};
    // Wide enough for any total the store can reach; a longer text would be
    // cut the same way when drawn and when erased.
    char text[48];
    const DrawingColour in(show ? BLACK : YELLOW);
    for (int i = 0; i < 5; ++i) {
        std::snprintf(text, sizeof text, "%10.2f", figures[i]);
        outtextxy(525, 229 + 15 * i, text);
    }
}

void ScrollUpdate() {
    fill_in(LIGHTGRAY, scroll_thumb(ScrollY));
    // A store with no slot in use has no place to show; the thumb rests at
    // the bottom of the track.
    ScrollY = filecount < 0 ? SCROLL_THUMB_START : ve::thumb_top(RecordNum);
    draw_thumb();
    setcolor(BLACK);
}

const char *get_period(std::int16_t slot) {
    if (slot < 0 || slot >= STORE_SLOTS)
        return "";
    return spelling_text(period[slot]);
}

const char *get_condition(std::int16_t slot) {
    if (slot < 0 || slot >= STORE_SLOTS)
        return "NA";
    return condition_word(cond[slot]);
}

} // namespace hoardix

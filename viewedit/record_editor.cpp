// The record editor: changes the record on display in place, on the record
// panel itself. Typed values go straight into the store; rows 4 and 7 are
// chosen from pick lists.
#include "collection/hoardix_fields.h"
#include "collection/text_copy.h"
#include "platform/keycodes.h"
#include "viewedit/viewedit.h"

#include "collection/hoardix_data_file.h"
#include "collection/hoardix_finance.h"
#include "collection/number_rules.h"
#include "collection/record_store.h"
#include "platform/cp850.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/hoardix_dataedit.h"
#include "scroll/hoardix_messages.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "shell/help.h"
#include "viewedit/view_internal.h"

namespace hoardix {

namespace {

constexpr const char *kHint = "Use Up / Dn Arrow Keys to scroll, Enter Data...";
// Told on leaving when the slot holds no record that a save would write,
// although it held one or something was typed into it.
constexpr const char *kLeftOut = "Will not be saved: first field needs 2 characters";

// Clears the row of the panel under a text entry field. The entry field's
// cursor stands one place past a full entry of 20 characters (x 340 to 347),
// so rows 1 to 12 are cleared up to the card's right edge, not only as far
// as the text reaches; row 13 runs on over the strip to x 600.
void wipe_row(int row) {
    const int top = 120 + 20 * row;
    const int right = row == 13 ? 600 : 347;
    setcolor(WHITE);
    for (int y = top; y <= top + 11; ++y)
        line(180, y, right, y);
}

// The row whose text entry is open, 0 while none is.
int entry_row = 0;
// Set once a value was typed or a different one picked since the editor
// opened.
bool entered = false;

void edit_typed_row(int row, int first) {
    editflag = 1;
    entered = true;
    const PointerHidden hidden;
    wipe_row(row);
    char text[64];
    entry_row = row;
    copy_text(text, sizeof text,
              DataEdit(180, static_cast<std::int16_t>(120 + 20 * row),
                       row == 13 ? COMMENT_ENTRY_CHARS : TEXT_ENTRY_CHARS,
                       static_cast<std::int16_t>(first)),
              sizeof text - 1);
    entry_row = 0;
    wipe_row(row);
    setcolor(BLACK);
    AssignField(text, static_cast<std::int16_t>(row));
    ShowRecord(RecordNum, 1, static_cast<std::int16_t>(row));
}

// Row 4 or 7: the value chosen from its pick list (spellings or
// conditions); a change of the stored value marks the store unsaved.
void pick_value(int row) {
    ShowRecord(RecordNum, 0, 0);
    std::int16_t &held = *slot_fields(RecordNum).number[row];
    const std::int16_t before = held;
    const std::int16_t chosen = row == 4 ? EditFieldFour(0) : EditCondition(0);
    held = chosen;
    if (chosen != before) {
        editflag = 1;
        entered = true;
    }
    ShowRecord(RecordNum, 1, static_cast<std::int16_t>(row));
}

// A click on the record panel: the row under the pointer, or 0.
int row_at(int y) {
    if (135 < y && y < 192)
        return (y - 135) / 20 + 1;
    if (195 < y && y < 212)
        return 4;
    if (215 < y && y < 232)
        return 5;
    if (235 < y && y < 252)
        return 6;
    if (255 < y && y < 272)
        return 7;
    if (275 < y && y < 392)
        return (y - 275) / 20 + 8;
    return 0;
}

// Leaving: the totals are recomputed first, then a record typed into the
// blank slot after the last one is admitted into the file's range.
void leave_editor() {
    const PointerHidden hidden;
    ShowRecord(RecordNum, 1, 0);
    DrawOpsButtons(1);
    text_in(LIGHTGRAY, 130, 445, kHint);

    redraw_totals();
    ve::admit_blank_slot();
}

} // namespace

namespace ve {

void admit_blank_slot() {
    ShowFileInfo(filename, 0);
    // Only a record that now stands in the blank slot after the last one
    // raises the count. Every slot up to filecount is already counted,
    // whether it holds a record or not: leaving without adding anything, a
    // change of a record (or a paste over one), and the first record of a
    // new collection, typed over the blank record it starts with, keep the
    // count. filecount never goes beyond the last slot of the store.
    const int blank = filecount + 1;
    if (blank <= STORE_SLOTS - 1 && record_present(blank))
        ++filecount;
    ShowFileInfo(filename, 1);
}

} // namespace ve

void EditOps() {
    // Only a slot of the store can be edited.
    if (RecordNum < 0 || RecordNum >= STORE_SLOTS)
        return;
    // A data file gives back at most 1999 records: a record added in the
    // last slot would be lost at the next Open.
    if (RecordNum >= MAX_RECORDS_READ) {
        MsgDialog("A collection holds at most 1999 records");
        return;
    }
    // A record whose type has fewer than two characters is never written
    // to the file: the user is told on leaving when the slot held a record
    // or something was entered, instead of losing it without a word.
    const bool held_record = record_present(RecordNum);
    entered = false;
    int row = 1;
    {
        const PointerHidden hidden;
        push_ms_button(OPS_EDIT_BUTTON, "EDIT", BUTTON_LABEL);
        setcolor(BLACK);
        outtextxy(130, 445, kHint);
        ShowRecord(RecordNum, 1, static_cast<std::int16_t>(row));
    }

    for (;;) {
        platform_expect_pointer_shown("the record editor");
        key = getkey();
        if (key != 0) {
            const int scan = key >> 8;
            const int ch = key & 0xFF;
            if (scan == keycode::UpScan) {
                kbwait();
                row = row == 1 ? 13 : row - 1;
                ShowRecord(RecordNum, 1, static_cast<std::int16_t>(row));
            } else if (scan == keycode::DownScan) {
                kbwait();
                row = row == 13 ? 1 : row + 1;
                ShowRecord(RecordNum, 1, static_cast<std::int16_t>(row));
            } else if (ch == keycode::EscChar) {
                kbwait();
                break;
            } else if (ch == keycode::EnterChar) {
                kbwait();
                if (row == 4 || row == 7) {
                    pick_value(row);
                } else {
                    row = row == 13 ? 1 : row + 1;
                    ShowRecord(RecordNum, 1, static_cast<std::int16_t>(row));
                }
            } else if (cp850::is_text(ch)) {
                edit_typed_row(row, ch);
            }
        } else if (mouse_query() == 1) {
            HelpCheck(6);
            if (160 < mouseX && mouseX < 375) {
                const int hit = row_at(mouseY);
                if (hit != 0) {
                    row = hit;
                    if (row == 4 || row == 7)
                        pick_value(row);
                    else
                        ShowRecord(RecordNum, 1, static_cast<std::int16_t>(row));
                }
            }
            if (mhit(OPS_EXIT_BUTTON)) {
                ButtonPress(OPS_EXIT_BUTTON, "EXIT", BUTTON_LABEL);
                break;
            }
        }
    }
    leave_editor();
    if (!record_present(RecordNum) && (held_record || entered))
        MsgDialog(kLeftOut);
}

void AssignField(const char *text, std::int16_t row) {
    if (text == nullptr || RecordNum < 0 || RecordNum >= STORE_SLOTS)
        return;
    if (row < 1 || row > FIELD_COUNT)
        return;
    const RecordFields record = slot_fields(RecordNum);
    const FieldInfo &f = field_info(row);
    switch (f.kind) {
    case FieldKind::text: {
        // A data file gives the type back without the blanks it starts with
        // (the reading of the number before it takes them): the type is
        // stored as it will read back, so a record keeps its fields and a
        // " Z" is seen at once to be the one-letter type it will become.
        if (row == 1)
            while (*text == ' ')
                ++text;
        const auto size = static_cast<std::size_t>(f.size);
        copy_text(record.text[row], size, text, size - 1);
        break;
    }
    case FieldKind::whole:
        *record.number[row] = parse_integer(text);
        break;
    case FieldKind::amount:
        *record.amount[row] = parse_amount(text);
        break;
    case FieldKind::spelling:
    case FieldKind::condition:
        // Chosen from their pick lists, never typed.
        break;
    }
}

void store_open_entry() {
    if (const char *typed = DataEditTyped(); entry_row != 0 && typed != nullptr)
        AssignField(typed, static_cast<std::int16_t>(entry_row));
}

} // namespace hoardix

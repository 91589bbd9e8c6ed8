// View and edit: the areas of the main screen that show the open collection
// (record panel, labels, file information, finance panel, scroll bar), the
// record browser with its delete, the record editor, the one-record
// clipboard and the quick gauges.
#pragma once

#include <cstdint>

#include "platform/rect.h"

namespace hoardix {

// ---- The scroll bar of the main screen ------------------------------------------
// Its arrow buttons; between them the track, where the thumb moves from the
// bottom (the first record) up to y 40.
constexpr Rect SCROLL_UP_BUTTON{619, 20, 639, 40};
constexpr Rect SCROLL_DOWN_BUTTON{619, 440, 639, 460};
// The thumb's top at start, for the first record, and the thumb with its top
// at top.
constexpr std::int16_t SCROLL_THUMB_START = 418;
constexpr Rect scroll_thumb(int top) {
    return rect_of(621, top, 638, top + 20);
}
// Top of the scroll bar's thumb (SCROLL_THUMB_START at start).
extern std::int16_t ScrollY;
// Page step of the scroll bar in percent of the records (10).
extern std::int16_t ScrollPctg;
// Sets both to their start values (start-up).
void reset_scroll_bar();

// ---- Record display -----------------------------------------------------------
// Draws (show non-zero, blue) or erases (show 0, white) the thirteen values of
// a slot on the record panel; row highlight (1 to 13) is drawn light red
// either way, 0 highlights nothing. Hides and shows the pointer itself.
void ShowRecord(std::int16_t slot, std::int16_t show, std::int16_t highlight);
// Draws or erases (show 0, light grey) the type name at (x, y - 27) in white
// and the thirteen labels at (x, y + 20n) in black. Called with (40, 120).
void showfield(std::int16_t x, std::int16_t y, std::int16_t show);
// The file name and the record count: show 1 draws in light blue, any other
// value erases in light grey.
void ShowFileInfo(const char *name, std::int16_t show);
// The current record number, drawn or erased as ShowFileInfo.
void ShowRecordNum(std::int16_t show);
// The five finance values on the Legal Pad: black when show is non-zero,
// yellow (erased) when it is 0.
void ShowFinanceData(std::int16_t show);
// Moves the thumb to the place of RecordNum among filecount + 1 slots.
void ScrollUpdate();
// The two halves of the refresh around a change of the current record or of
// the store: erase with the old state in place, change it, then draw. The
// caller hides the pointer around both.
void erase_view(bool with_file_info);
// with_totals recomputes filevalue and paidout before the record's figures.
void draw_view(bool with_file_info, bool with_totals);
// After a change of the record on display: the finance figures shown are
// erased, the totals and the record's figures recomputed and drawn again.
void redraw_totals();
// The text of the spelling pick-list entry a slot's period names; an empty
// text when the number lies outside the loaded list.
const char *get_period(std::int16_t slot);
// The condition word of a slot's cond: "Poor" to "Excellent", else "NA".
const char *get_condition(std::int16_t slot);

// ---- Browsing and deleting ----------------------------------------------------
// The button bar under the record panel and its clipboard icon (the icon
// answers over its board and clip, from y 407).
constexpr Rect OPS_FIRST_BUTTON{100, 420, 160, 440};
constexpr Rect OPS_LAST_BUTTON{180, 420, 240, 440};
constexpr Rect OPS_DELETE_BUTTON{340, 420, 400, 440};
constexpr Rect OPS_EDIT_BUTTON{420, 420, 480, 440};
constexpr Rect OPS_EXIT_BUTTON{500, 420, 560, 440};
constexpr Rect OPS_CLIPBOARD{55, 407, 80, 445};
// The Legal Pad of the main screen, whose click in the browser shows the
// quick gauges.
constexpr Rect LEGAL_PAD{500, 200, 610, 370};
// The record browser of the View/Edit menu; returns on EXIT, Escape or X.
void ViewOps();
// Draws the button bar under the record panel (on = 1) or erases it (any
// other value).
void DrawOpsButtons(std::int16_t on);
// One slot forward or back with the full refresh; callers check the bounds.
void RecordPlus();
void RecordMinus();
// first = 1 goes to slot 0, any other value to slot filecount.
void FirstLastRecord(std::int16_t first);
// Deletes the record on display: the data file is rewritten and read back.
void DeleteRecord();
// What DeleteRecord calls once the file is written without the deleted record
// (and any other empty one) and before it is read back, so that what names
// slots can follow its records to their new slots. hoardix hands it the
// search's HitsFollowCompaction at start-up; until then nothing follows.
extern void (*before_records_close_up)();
// Page jump of ScrollPctg percent: direction 1 toward the end, 0 the start.
void FigureScroll(std::int16_t direction);
// The thumb's outline at the start of a drag, and its move to the pointer.
void ButtonTransfer();
void UpdateRectangle();

// ---- Record editor ------------------------------------------------------------
// Edits slot RecordNum on the record panel until Escape or EXIT.
void EditOps();
// Stores text into field row (1 to 13) of slot RecordNum: texts as they are,
// whole numbers as their low 16 bits, amounts in single precision. Rows 4
// and 7, and rows outside 1 to 13, are ignored.
void AssignField(const char *text, std::int16_t row);
// A close of the window while the record editor's text entry is open: the
// text typed so far goes into its field as ending the entry will put it
// there, so that the unsaved-changes question's Yes saves what the user
// sees on the panel (after No the entry goes on and its end stores the
// field again). Nothing while no entry is open.
void store_open_entry();
// The spelling pick list in the list box: the number of the chosen spelling
// (1 to the number of spellings). The argument is not used.
std::int16_t EditFieldFour(std::int16_t ignored);
// The five condition words in the list box: the chosen grade, 1 to 5. The
// argument is not used.
std::int16_t EditCondition(std::int16_t ignored);

// ---- Record clipboard ---------------------------------------------------------
// The clipboard window: IN copies the record on display into the clipboard,
// OUT copies the clipboard over it.
void Clipboard();
constexpr Rect CLIPBOARD_WINDOW{300, 100, 580, 400};
constexpr Rect CLIPBOARD_IN_BUTTON{420, 290, 460, 310};
constexpr Rect CLIPBOARD_OUT_BUTTON{420, 340, 460, 360};
// Copies the thirteen fields of slot RecordNum into the clipboard record.
void ClipCopyIn();
// Draws the clipboard record into the open clipboard window.
void ClipDisp();

// ---- Quick gauges -------------------------------------------------------------
// Shows where the current record's price and value lie in the file, until
// the window is closed.
void ShowFunGraph();
constexpr Rect GAUGES_WINDOW{100, 200, 500, 360};

} // namespace hoardix

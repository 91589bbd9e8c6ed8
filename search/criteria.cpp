// The criteria window: the comparison for one search field and the text or
// number(s) it is made with.
#include "collection/text_copy.h"
#include "platform/keycodes.h"
#include "search/search.h"

#include <cstring>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "scroll/fill.h"
#include "scroll/hoardix_dataedit.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "search/search_dialog.h"
#include "viewedit/viewedit.h"

namespace hoardix {

// Tells Escape in the criteria window apart from the other ways to cancel, which also return
// SEARCH_CANCEL. Escape at a prompt leaves it false. SearchOps reads it right after the call and
// ends the whole search when it is set.
bool criteria_cancelled_by_escape = false;

namespace {

// Where the prompts and their entries stand.
constexpr Rect PROMPT_AREA{306, 189, 490, 217};
constexpr std::int16_t kEntryX = 308, kEntryY = 205, kEntryMost = 22;

// These must stay the fields that search_kind calls Whole, Number or Derived: they get all four
// comparisons here, and ApplySearchCriterion then parses their operand as a number.
bool is_number_field(int f) {
    return f == 2 || f == 5 || f == 7 || f == 8 || f == 9 || f == 11 || f >= 13;
}
bool is_pick_field(int f) {
    return f == 3 || f == 6;
}

// An operand buffer is cleared whole before a typed text goes in.
void set_operand(char *out, std::size_t size, const char *text) {
    // The clearing comes before the copy, so text must not point into out.
    std::memset(out, 0, size);
    copy_text(out, size, text);
}

// Draws a prompt and reads its first character, waiting for it. An
// extended key (no character) is no answer and is read past. Returns 0
// when the prompt was refused with Escape or Enter.
int first_character(std::int16_t x, const char *prompt) {
    {
        // The inner block ends the hiding before the wait below starts, which expects the pointer
        // to be shown.
        const PointerHidden hidden;
        setcolor(BLACK);
        outtextxy(x, 190, prompt);
    }
    for (;;) {
        platform_expect_pointer_shown("a criteria prompt");
        // No key at all: the wait was given up (a close that no handler
        // took).
        const std::uint16_t k = kb_wait();
        if (k == 0)
            return 0;
        // The low byte is the character; an extended key has 0 there and goes round the loop
        // again.
        const int c = k & 0xFF;
        if (c == keycode::EscChar || c == keycode::EnterChar)
            return 0;
        if (c != 0)
            return c;
    }
}

// The entry field holding the first character; the text as typed.
const char *entry(int first) {
    // The character already read is handed on, so the key that answered the prompt becomes the
    // first letter of the field.
    const PointerHidden hidden;
    return DataEdit(kEntryX, kEntryY, kEntryMost, static_cast<std::int16_t>(first));
}

// Reads the operand through GlobalLarge and then cuts it to what GlobalText holds.
std::int16_t text_prompt() {
    const int first = first_character(325, "Enter Text:");
    if (first == 0)
        return SEARCH_CANCEL;
    set_operand(GlobalLarge, sizeof GlobalLarge, entry(first));
    // The size is 23, for 22 characters and a terminator. The 24th byte of GlobalText keeps the
    // zero that GetSearchCriteria put there.
    set_operand(GlobalText, kEntryMost + 1, GlobalLarge);
    // An empty text counts as a cancel; as a criterion it would be found in every record and
    // narrow nothing.
    return GlobalText[0] != '\0' ? SEARCH_MATCH : SEARCH_CANCEL;
}

// Hands back the comparison it was given once something has been typed. The text is left unparsed
// in GlobalText for ApplySearchCriterion, which truncates it: 12.9 is compared as 12.
std::int16_t number_prompt(std::int16_t result) {
    const int first = first_character(325, "Enter Number:");
    if (first == 0)
        return SEARCH_CANCEL;
    set_operand(GlobalText, sizeof GlobalText, entry(first));
    return GlobalText[0] != '\0' ? result : SEARCH_CANCEL;
}

std::int16_t range_prompts() {
    int first = first_character(315, "Enter Low Number:");
    if (first == 0)
        return SEARCH_CANCEL;
    set_operand(GlobalText, sizeof GlobalText, entry(first));
    // The low number moves to GlobalFloat because the high number is about to take its place in
    // GlobalText. ApplySearchCriterion later reads the pair from these two places.
    GlobalFloat = static_cast<float>(parse_search_float(GlobalText));
    {
        const PointerHidden hidden;
        // Wipes the low prompt and its entry, which would otherwise show through the high prompt
        // drawn at the same spot.
        fill_in(PALETTE_WHITE, PROMPT_AREA);
    }
    first = first_character(315, "Enter High Number:");
    // Refusing the high number cancels the range as a whole, although GlobalFloat is already set;
    // the caller must go by the returned code and not by the operands.
    if (first == 0)
        return SEARCH_CANCEL;
    std::memset(GlobalText, 0, sizeof GlobalText);
    set_operand(GlobalText, sizeof GlobalText, entry(first));
    return SEARCH_RANGE;
}

} // namespace

// The choices count from 1, so that a choice is also its comparison code. All four lines are
// redrawn each time, which turns the previous highlight back to black. Once the pointer is shown,
// callers hide it around the call.
void ShowChoices(std::int16_t highlighted) {
    static const char *const lines[4] = {"     MATCH    ( = )", "   LESS THAN  ( < )",
                                         " GREATER THAN ( > )", "     RANGE    ( - )"};
    for (int i = 0; i < 4; ++i) {
        setcolor(i + 1 == highlighted ? PALETTE_LIGHTRED : BLACK);
        outtextxy(310, 130 + 15 * i, lines[i]);
    }
    setcolor(BLACK);
}

// Runs the window until a choice is made or cancelled, and returns the comparison with its
// operands left in the globals. They are cleared on entry so that nothing from the previous
// criterion remains.
std::int16_t GetSearchCriteria(std::int16_t f) {
    criteria_cancelled_by_escape = false;
    std::memset(GlobalText, 0, sizeof GlobalText);
    GlobalInt = 0;
    GlobalFloat = 0.0f;
    key = static_cast<std::uint16_t>(key & 0xFF);

    SavedScreen under = save_under(CRITERIA_WINDOW);
    menu_window(CRITERIA_WINDOW, "Criteria");
    settextjustify(LEFT_TEXT, TOP_TEXT);
    std::int16_t h = 1;
    ShowChoices(h);
    MouseState(1);

    const bool number = is_number_field(f);
    const bool pick = is_pick_field(f);
    std::int16_t result = SEARCH_CANCEL;

    // The two pick-list fields are chosen from their lists once the window
    // is gone.
    auto pick_from_list = [&]() {
        // Putting the screen back here leaves under empty, which is what the test after the loop
        // relies on to avoid a second restore.
        under.put_back();
        // The code is MATCH whatever the list returns, since SearchInteger compares pick-list
        // numbers for equality only.
        GlobalInt = f == 6 ? EditCondition(0) : EditFieldFour(0);
        return SEARCH_MATCH;
    };
    auto highlight = [&](std::int16_t choice) {
        h = choice;
        const PointerHidden hidden;
        ShowChoices(h);
    };

    for (;;) {
        platform_expect_pointer_shown("the criteria window");
        key = getkey();
        if (key != 0) {
            const int c = key & 0xFF;
            const int scan = key >> 8;
            // Only number fields can move the highlight. For a text field h therefore stays 1, and
            // Enter leads to the text prompt. The ends wrap: Up from 1 goes to 4, Down from 4 to
            // 1.
            if (number && (scan == keycode::UpScan || scan == keycode::DownScan)) {
                kbwait();
                if (scan == keycode::UpScan)
                    highlight(h == 1 ? 4 : static_cast<std::int16_t>(h - 1));
                else
                    highlight(h == 4 ? 1 : static_cast<std::int16_t>(h + 1));
            } else if (c == keycode::EscChar) {
                kbwait();
                criteria_cancelled_by_escape = true;
                result = SEARCH_CANCEL;
                break;
            } else if (c == keycode::EnterChar) {
                kbwait();
                if (pick)
                    result = pick_from_list();
                else if (h == 1)
                    result = text_prompt();
                else if (h == 2 || h == 3)
                    result = number_prompt(h);
                else
                    result = range_prompts();
                break;
            }
            continue;
        }

        if (mouse_query() != 1)
            continue;
        // Unlike Escape, the close box leaves the flag false, so SearchOps goes on with its list
        // of fields.
        if (WinClose(CRITERIA_WINDOW)) {
            result = SEARCH_CANCEL;
            break;
        }
        // The bands surround the text rows drawn at 130, 145, 160 and 175 and meet without a gap:
        // 126 to 140, 141 to 158, 159 to 170 and 171 to 184. A click at y = 160 is thus GREATER
        // THAN.
        const bool in_x = mouseX > 310 && mouseX < 475;
        const bool on_match = in_x && mouseY > 125 && mouseY <= 140;
        if (pick) {
            if (on_match) {
                result = pick_from_list();
                break;
            }
        } else if (!number) {
            if (on_match) {
                highlight(1);
                result = text_prompt();
                break;
            }
        } else if (in_x) {
            if (on_match) {
                highlight(1);
                result = number_prompt(SEARCH_MATCH);
            } else if (mouseY > 140 && mouseY <= 158) {
                highlight(2);
                result = number_prompt(SEARCH_LESS);
            } else if (mouseY > 158 && mouseY <= 170) {
                highlight(3);
                result = number_prompt(SEARCH_MORE);
            } else if (mouseY > 170 && mouseY < 185) {
                highlight(4);
                result = range_prompts();
            } else {
                // For a number field, a click in these columns but off all four rows closes the
                // window as a cancel; text and pick-list fields ignore such a click.
                result = SEARCH_CANCEL;
            }
            break;
        }
    }

    // A pick list's window was closed before its list box opened.
    if (under)
        under.put_back();
    MouseState(1);
    return result;
}

} // namespace hoardix

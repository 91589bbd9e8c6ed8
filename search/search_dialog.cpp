// The search window: the sixteen search fields, their marks, the counter of
// records left, and the loop that picks fields and applies criteria.
#include "search/search.h"

#include <cstdio>
#include <cstring>

#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "search/search_dialog.h"
#include "shell/help.h"

namespace hoardix {

namespace {

constexpr int kHelpTopic = 7;

// The counter as last drawn, so that it can be erased by drawing it again.
char shown_counter[40] = "";

// The text for fields 0 to 12 lives in one static buffer that the next call overwrites, so it must
// be drawn or copied before another label is asked for.
const char *field_label(int i) {
    static const char *const derived[3] = {"Pctg of File", "Pctg Value Change", "Amount of Change"};
    static char label[sizeof field[0]];
    if (i >= 0 && i < 13) {
        // A label read from a file may fill its buffer to the last byte.
        std::memcpy(label, field[i], sizeof label - 1);
        label[sizeof label - 1] = '\0';
        return label;
    }
    if (i >= 13 && i < 16)
        return derived[i - 13];
    return "";
}

void show_counter(int left, int total) {
    setcolor(PALETTE_WHITE);
    // Drawing the old text in the window's white erases it, which works only while shown_counter
    // holds exactly what is on the screen.
    outtextxy(250, 345, shown_counter);
    std::snprintf(shown_counter, sizeof shown_counter, "Left: %d of %d", left, total);
    setcolor(BLACK);
    outtextxy(250, 345, shown_counter);
}

// The next free field from f in the direction step, going round; f itself
// when no other field is free.
int next_free(int f, int step, const bool used[SEARCH_FIELDS]) {
    for (int n = 1; n <= SEARCH_FIELDS; ++n) {
        // The second addition and remainder keep the result in range when stepping back: from 0
        // with step -1, -1 % 16 is -1, then 15. At n = 16 the search arrives at f again.
        const int g = ((f + step * n) % SEARCH_FIELDS + SEARCH_FIELDS) % SEARCH_FIELDS;
        if (!used[g])
            return g;
    }
    return f;
}

} // namespace

// Row i stands at y = 100 + 15 * i; MarkField and the click test in SearchOps use the same spacing
// and must change with it.
void ShowSearchFields(std::int16_t highlighted) {
    for (int i = 0; i < SEARCH_FIELDS; ++i) {
        setcolor(i == highlighted ? LIGHTBLUE : BLACK);
        outtextxy(230, 100 + 15 * i, field_label(i));
    }
    setcolor(BLACK);
}

void MarkField(std::int16_t f, std::int16_t code) {
    static const char *const marks[5] = {"", "Match", "Less <", "More >", "Range"};
    // Codes outside 1 to 4 draw nothing, so the empty entry at index 0 only lines the marks up
    // with the codes.
    if (f < 0 || f >= SEARCH_FIELDS || code < 1 || code > 4)
        return;
    setcolor(BLACK);
    outtextxy(390, 100 + 15 * f, marks[code]);
}

// Each criterion narrows the one shared hit list, so the order of fields is free and a field is
// used once. The list is reset before the window opens because the first counter already reads
// sba.
void SearchOps() {
    const std::int16_t before = RecordNum;
    ResetSearchBase();
    const int total = filecount + 1;

    bool used[SEARCH_FIELDS] = {};
    std::int16_t highlighted = 0;

    SavedScreen under = save_under(SEARCH_WINDOW);
    menu_window(SEARCH_WINDOW, "Search");
    settextjustify(LEFT_TEXT, TOP_TEXT);
    // A newly drawn window has no counter to erase, so the text left from an earlier search is
    // forgotten first.
    shown_counter[0] = '\0';
    show_counter(sba + 1, total);
    ShowSearchFields(highlighted);
    MouseState(1);

    // Applies the criterion of code c to field f; true when so few records
    // are left that the dialog ends.
    auto apply = [&](std::int16_t f, std::int16_t c) {
        {
            const PointerHidden hidden;
            MarkField(f, c);
        }
        used[f] = true;
        const int left = ApplySearchCriterion(f, c);
        const PointerHidden hidden;
        show_counter(left, total);
        // Two records or fewer end the dialog at once, and the results follow.
        return left <= 2;
    };

    // Stays true when the dialog ends by itself. Escape and the close box set it by whether the
    // list shrank: 12 left of 40 shows the results, 40 of 40 shows none.
    bool results = true;
    for (;;) {
        platform_expect_pointer_shown("the search dialog");
        int free_fields = 0;
        // Field 15 is not counted, so the loop ends once fourteen of the fields 0 to 14 are used.
        for (int i = 0; i <= 14; ++i)
            free_fields += used[i] ? 0 : 1;
        if (free_fields < 2)
            break;

        key = getkey();
        if (key != 0) {
            const int c = key & 0xFF;
            const int scan = key >> 8;
            if (c == '?') {
                Help(kHelpTopic);
            } else if (scan == keycode::UpScan || scan == keycode::DownScan) {
                kbwait();
                highlighted = static_cast<std::int16_t>(
                    next_free(highlighted, scan == keycode::UpScan ? -1 : 1, used));
                const PointerHidden hidden;
                ShowSearchFields(highlighted);
            } else if (c == keycode::EnterChar) {
                kbwait();
                // After a criterion the highlight stays on its field, now used, so Enter does
                // nothing until an arrow or a click moves it.
                if (!used[highlighted]) {
                    const std::int16_t code = GetSearchCriteria(highlighted);
                    if (code != SEARCH_CANCEL) {
                        if (apply(highlighted, code))
                            break;
                    } else if (criteria_cancelled_by_escape) {
                        results = sba + 1 != total;
                        break;
                    }
                }
            } else if (c == keycode::EscChar) {
                results = sba + 1 != total;
                break;
            }
            continue;
        }

        if (mouse_query() != 1)
            continue;
        HelpCheck(kHelpTopic);
        if (mhit(SEARCH_FIELDS_AREA)) {
            Mwait();
            // Turns the height back into a row: y = 147 gives 47 / 15 = 3. The range test must
            // precede used[row], which it protects.
            const int row = (mouseY - 100) / 15;
            if (row >= 0 && row < SEARCH_FIELDS && !used[row]) {
                highlighted = static_cast<std::int16_t>(row);
                {
                    const PointerHidden hidden;
                    ShowSearchFields(highlighted);
                }
                const std::int16_t code = GetSearchCriteria(highlighted);
                if (code != SEARCH_CANCEL && apply(highlighted, code))
                    break;
            }
        } else if (WinClose(SEARCH_WINDOW)) {
            results = sba + 1 != total;
            break;
        }
    }

    // The search window goes before the results are shown, so that they are not drawn over it and
    // then wiped by its restore.
    under.put_back();
    if (results)
        ShowSearchResults(before);
}

} // namespace hoardix

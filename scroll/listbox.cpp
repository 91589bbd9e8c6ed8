#include "scroll/listbox.h"

#include <cstring>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/help_hooks.h"
#include "scroll/services.h"
#include "scroll/windows.h"

char list1[100][40] = {};
std::int16_t listboxlen = 0;

namespace {

constexpr int kRows = 100;
// Characters of a row from x+15 up to the inner frame at x+222.
constexpr std::size_t kShownChars = 25;

// The working state of one open box.
struct Box {
    int x, y, sx;
    int len; // index of the last row, never beyond the table
    int selection, first, last;
    int thumb;
    double scale;
};

void redraw(Box &b) {
    ShowList(static_cast<std::int16_t>(b.first), static_cast<std::int16_t>(b.last),
             static_cast<std::int16_t>(b.selection), static_cast<std::int16_t>(b.x),
             static_cast<std::int16_t>(b.y));
    b.thumb =
        LBYset(static_cast<std::int16_t>(b.selection), static_cast<std::int16_t>(b.sx),
               static_cast<std::int16_t>(b.thumb), b.scale, static_cast<std::int16_t>(b.y + 26));
}

void step_up(Box &b) {
    if (b.selection > b.first) {
        --b.selection;
    } else if (b.first > 0) {
        --b.first;
        --b.last;
        --b.selection;
    } else {
        return;
    }
    redraw(b);
}

void step_down(Box &b) {
    if (b.selection < b.last) {
        ++b.selection;
    } else if (b.last < b.len) {
        ++b.first;
        ++b.last;
        ++b.selection;
    } else {
        return;
    }
    redraw(b);
}

void page_up(Box &b) {
    if (b.len <= 10) {
        step_up(b);
        return;
    }
    const int p = b.len / 10;
    if (b.first >= p) {
        b.first -= p;
        b.last -= p;
        b.selection = b.first;
    } else {
        b.first = 0;
        b.selection = 0;
        b.last = 9;
    }
    redraw(b);
}

void page_down(Box &b) {
    if (b.len <= 10) {
        step_down(b);
        return;
    }
    const int p = b.len / 10;
    if (b.last + p < b.len) {
        b.first += p;
        b.last += p;
        b.selection = b.first;
    } else {
        b.first = b.len - 9;
        b.last = b.len;
        b.selection = b.len;
    }
    redraw(b);
}

// The box's parts, placed from its corner.
Rect up_button(const Box &b) {
    return listbox_up_button(b.x, b.y);
}
Rect down_button(const Box &b) {
    return listbox_down_button(b.x, b.y);
}
// The track above and below the thumb, where a click moves a page.
Rect above_thumb(const Box &b) {
    return rect_of(b.sx, b.y + 26, b.sx + 20, b.thumb);
}
Rect below_thumb(const Box &b) {
    return rect_of(b.sx, b.thumb + 20, b.sx + 20, b.y + 120);
}

// Presses on the box in their order; all are tested within the same pass.
// Returns true when the box is to close.
bool handle_press(Box &b) {
    if (mhit(listbox_up_area(b.x, b.y))) {
        // No wait for the release: the step repeats while the button is held.
        const PointerHidden hidden;
        push_ms_button(up_button(b), "", BUTTON_UP);
        step_up(b);
        draw_ms_button(up_button(b), "", BUTTON_UP);
    }
    if (mhit(down_button(b))) {
        const PointerHidden hidden;
        push_ms_button(down_button(b), "", BUTTON_DOWN);
        step_down(b);
        draw_ms_button(down_button(b), "", BUTTON_DOWN);
    }
    const Rect ok = listbox_ok_button(b.x, b.y);
    if (mhit(ok)) {
        ButtonPress(ok, "OK", BUTTON_LABEL);
        return true;
    }
    if (mhit(listbox_rows_area(b.x, b.y))) {
        Mwait();
        const int k = (mouseY - (b.y + 10)) / 12;
        const int index = b.first + k;
        if (index == b.selection)
            return true;
        // A release above the first row would make a negative row; it is
        // ignored like one beyond the last.
        if (index >= 0 && index <= b.len) {
            b.selection = index;
            redraw(b);
        }
    }
    if (mhit(above_thumb(b))) {
        Mwait();
        page_up(b);
    }
    if (mhit(below_thumb(b))) {
        Mwait();
        page_down(b);
    }
    return false;
}

// Up and Down arrows: the waiting keys are thrown away, then one step.
void arrow(Box &b, int scan) {
    if (scan == keycode::UpScan) {
        kbwait();
        step_up(b);
    } else if (scan == keycode::DownScan) {
        kbwait();
        step_down(b);
    }
}

} // namespace

std::int16_t ListBox(std::int16_t x, std::int16_t y) {
    Box b{};
    b.x = x;
    b.y = y;
    b.sx = x + 200;
    // The table has 100 rows, whatever a caller left in listboxlen.
    b.len = listboxlen < kRows - 1 ? listboxlen : kRows - 1;
    b.selection = 0;
    b.first = 0;
    b.last = b.len < 9 ? b.len : 9;
    b.thumb = y + 26;
    b.scale = 74.0 / static_cast<double>(b.len);

    const SavedScreen saved = save_under(listbox_window(x, y));
    diag_window(listbox_window(x, y));
    fill_in(LIGHTGRAY, listbox_track(x, y));
    draw_ms_button(up_button(b), "", BUTTON_UP);
    draw_ms_button(down_button(b), "", BUTTON_DOWN);
    if (listboxlen == 0) {
        // The pointer was never shown in the box; showing it here keeps the
        // hides and shows paired, so the caller gets it back as it was when
        // the box puts the screen back.
        MouseState(1);
        return 101;
    }
    draw_ms_button(listbox_thumb(b.sx, b.thumb), "", BUTTON_LABEL);
    draw_ms_button(listbox_ok_button(x, y), "OK", BUTTON_LABEL);
    setcolor(BLACK);
    line(x + 5, y + 140, x + 200, y + 140);
    ShowList(0, static_cast<std::int16_t>(b.last), 0, x, y);
    MouseState(1);

    for (;;) {
        platform_expect_pointer_shown("the list box");
        key = getkey();
        if (key) {
            const int c = key & 0xFF, scan = key >> 8;
            if (c == '?') {
                toolkit_help(3);
                continue;
            }
            if (c == keycode::EnterChar) {
                kbwait();
                break;
            }
            arrow(b, scan);
            continue;
        }
        if (mouse_query()) {
            if (handle_press(b))
                break;
            continue;
        }
        // The wheel scrolls as the arrow keys do.
        while ((key = wheel_key()) != 0)
            arrow(b, key >> 8);
    }
    return static_cast<std::int16_t>(b.selection);
}

void ShowList(std::int16_t first, std::int16_t last, std::int16_t selected, std::int16_t x,
              std::int16_t y) {
    const PointerHidden hidden;
    for (int a = first; a <= last; ++a) {
        const int k = a - first;
        const bool on = a == selected;
        setcolor(on ? BLACK : PALETTE_WHITE);
        fill_rows(listbox_row_band(x, y, k));
        if (a >= 0 && a < kRows) {
            // A row longer than its band runs on over the scroll bar, but is
            // cut at the window's inner frame so that it never draws outside
            // the saved rectangle (this also stops at a row without its
            // terminator).
            char text[kShownChars + 1];
            const std::size_t n = strnlen(list1[a], kShownChars);
            std::memcpy(text, list1[a], n);
            text[n] = '\0';
            setcolor(on ? PALETTE_WHITE : BLACK);
            outtextxy(listbox_row_text_x(x), listbox_row_text_y(y, k), text);
        }
    }
    setcolor(BLACK);
}

std::int16_t LBYset(std::int16_t selected, std::int16_t sx, std::int16_t old_top, double scale,
                    std::int16_t base) {
    const PointerHidden hidden;
    fill_in(LIGHTGRAY, listbox_thumb(sx, old_top));
    const auto top = static_cast<std::int16_t>(static_cast<int>(selected * scale + base));
    draw_ms_button(listbox_thumb(sx, top), "", BUTTON_LABEL);
    return top;
}

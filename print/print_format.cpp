// The "Print Formatting" dialog: the layout, whether field names are printed,
// and the page length.
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "print/print.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/hoardix_menus.h"
#include "scroll/menus.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "shell/help.h"

namespace hoardix {

namespace {

constexpr std::int16_t PRINT_HELP = 8;

// A page picture: a rectangle with a two-pixel shadow on its right and bottom
// edges.
void page_picture(int left, int top, int right, int bottom) {
    rectangle(left, top, right, bottom);
    line(left + 1, bottom + 1, right + 1, bottom + 1);
    line(left + 2, bottom + 2, right + 2, bottom + 2);
    line(right + 1, top + 1, right + 1, bottom + 1);
    line(right + 2, top + 2, right + 2, bottom + 2);
}

// Lines stand 5 pixels apart with both ends included: 185 to 200 gives four, at 185, 190, 195 and
// 200.
void ruling(int from, int to, int first_y, int last_y) {
    for (int y = first_y; y <= last_y; y += 5)
        line(from, y, to, y);
}

void draw_format_dialog() {
    setcolor(BLACK);
    page_picture(160, 180, 210, 225);
    ruling(165, 185, 185, 220);
    outtextxy(175, 230, "Vert");
    page_picture(220, 180, 270, 225);
    ruling(225, 265, 185, 200);
    outtextxy(230, 230, "Horiz");
    page_picture(280, 180, 330, 225);
    ruling(285, 300, 185, 220);
    ruling(310, 325, 185, 220);
    outtextxy(290, 230, "2 Col");

    rectangle(FORMAT_VERTICAL_BOX);
    rectangle(FORMAT_HORIZONTAL_BOX);
    rectangle(FORMAT_TWOCOLUMN_BOX);
    outtextxy(170, 270, "Mask Field Names");
    rectangle(FORMAT_NAMES_BOX);

    rectangle(170, 290, 270, 330);
    outtextxy(180, 295, "Lines/Page:");
    draw_ms_button(FORMAT_LINES_UP, "", BUTTON_UP);
    draw_ms_button(FORMAT_LINES_DOWN, "", BUTTON_DOWN);
    setcolor(BLACK);
}

// Draws the current maxprnlines at a fixed place, so a call in the window's white wipes the number
// that an earlier call drew in black.
void show_lines(int colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", maxprnlines);
    text_in(colour, 190, 310, text);
}

// One step of the page length, shown in place of the old number.
void step_lines(const Rect &button, std::int16_t kind, int delta) {
    ButtonPress(button, "", kind);
    const PointerHidden hidden;
    // The wipe has to come before the value changes: it redraws the same digits in white, so after
    // a step from 66 to 65 it would miss the old 66.
    show_lines(PALETTE_WHITE);
    // At a limit the value stays and the same number is drawn again: 66 stepped up remains 66, 10
    // stepped down remains 10.
    if (delta > 0 && maxprnlines < PRINT_MAX_LINES)
        ++maxprnlines;
    if (delta < 0 && maxprnlines > PRINT_MIN_LINES)
        --maxprnlines;
    show_lines(BLACK);
}

// The cross inside a tick box, in black when ticked, else in the window's
// white.
void cross(const Rect &box, bool ticked) {
    // One pixel inside the frame, so that wiping the cross in white leaves the box's own outline
    // standing.
    const int left = box.left + 1, top = box.top + 1, right = box.right - 1,
              bottom = box.bottom - 1;
    setcolor(ticked ? BLACK : PALETTE_WHITE);
    line(left, top, right, bottom);
    line(right, top, left, bottom);
}

void set_layout(std::uint8_t layout) {
    // Keeps only the names bit of the old byte, which drops the previous layout bit so that
    // exactly one is set: 0x81 with PRINT_HORIZONTAL becomes 0x41.
    formatPbyte = static_cast<std::uint8_t>((formatPbyte & PRINT_NAMES) | layout);
    FillPrintBoxes();
}

} // namespace

// The boxes are all drawn from formatPbyte on each call, crossed or wiped, so choosing a new
// layout also clears the box of the one before it.
void FillPrintBoxes() {
    const PointerHidden hidden;
    cross(FORMAT_VERTICAL_BOX, (formatPbyte & PRINT_VERTICAL) != 0);
    cross(FORMAT_HORIZONTAL_BOX, (formatPbyte & PRINT_HORIZONTAL) != 0);
    cross(FORMAT_TWOCOLUMN_BOX, (formatPbyte & PRINT_TWOCOLUMN) != 0);
    // Ticked means the names are left out.
    cross(FORMAT_NAMES_BOX, (formatPbyte & PRINT_NAMES) == 0);
    setcolor(BLACK);
}

// Each choice goes straight into formatPbyte or maxprnlines, so Enter, Escape and the close box
// all leave with the changes kept; there is no cancel.
void P_Format() {
    {
        const PointerHidden hidden;
        // The highlight moves before the screen is saved, because item 5 at y 180 lies under the
        // dialog: the saved picture must already show it as chosen.
        PrintOpsMenu(menupointer, 0);
        menupointer = 5;
        PrintOpsMenu(menupointer, 1);
    }
    const SavedScreen under = save_under(FORMAT_WINDOW);
    menu_window(FORMAT_WINDOW, "Print Formatting");
    draw_format_dialog();
    show_lines(BLACK);
    MouseState(1);
    FillPrintBoxes();

    for (;;) {
        platform_expect_pointer_shown("the format dialog");
        key = getkey();
        if (key) {
            if ((key & 0xFF) == keycode::EnterChar || (key & 0xFF) == keycode::EscChar)
                return;
        } else if (mouse_query()) {
            if (mhit(FORMAT_VERTICAL_BOX))
                set_layout(PRINT_VERTICAL);
            if (mhit(FORMAT_HORIZONTAL_BOX))
                set_layout(PRINT_HORIZONTAL);
            if (mhit(FORMAT_TWOCOLUMN_BOX))
                set_layout(PRINT_TWOCOLUMN);
            if (mhit(FORMAT_NAMES_BOX)) {
                Mwait();
                // 0xE0 covers the three layout bits, so the names bit goes and the layout stays:
                // 0x41 becomes 0x40.
                if (formatPbyte & PRINT_NAMES)
                    formatPbyte = static_cast<std::uint8_t>(formatPbyte & 0xE0);
                else
                    formatPbyte = static_cast<std::uint8_t>(formatPbyte | PRINT_NAMES);
                FillPrintBoxes();
            }
            if (mhit(FORMAT_LINES_UP))
                step_lines(FORMAT_LINES_UP, BUTTON_UP, +1);
            if (mhit(FORMAT_LINES_DOWN))
                step_lines(FORMAT_LINES_DOWN, BUTTON_DOWN, -1);
            if (WinClose(FORMAT_WINDOW))
                return;
            HelpCheck(PRINT_HELP);
        }
    }
}

} // namespace hoardix

// The "Print Formatting" dialog: the layout, whether field names are printed,
// and the page length.
#include "platform/graphics.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "print/print.h"
#include "scroll/buttons.h"
#include "scroll/hoardix_menus.h"
#include "scroll/menus.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "shell/help.h"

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

    rectangle(175, 240, 195, 256);
    rectangle(235, 240, 255, 256);
    rectangle(295, 240, 315, 256);
    outtextxy(170, 270, "Mask Field Names");
    rectangle(300, 265, 320, 281);

    rectangle(170, 290, 270, 330);
    outtextxy(180, 295, "Lines/Page:");
    draw_ms_button(270, 290, 290, 310, "", BUTTON_UP);
    draw_ms_button(270, 310, 290, 330, "", BUTTON_DOWN);
    setcolor(BLACK);
}

void show_lines(int colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", maxprnlines);
    setcolor(colour);
    outtextxy(190, 310, text);
    setcolor(BLACK);
}

// One step of the page length, shown in place of the old number.
void step_lines(int left, int top, int right, int bottom, std::int16_t kind, int delta) {
    ButtonPress(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom), "", kind);
    MouseState(0);
    show_lines(PALETTE_WHITE);
    if (delta > 0 && maxprnlines < PRINT_MAX_LINES)
        ++maxprnlines;
    if (delta < 0 && maxprnlines > PRINT_MIN_LINES)
        --maxprnlines;
    show_lines(BLACK);
    MouseState(1);
}

void cross(int left, int top, int right, int bottom, bool ticked) {
    setcolor(ticked ? BLACK : PALETTE_WHITE);
    line(left, top, right, bottom);
    line(right, top, left, bottom);
}

void set_layout(std::uint8_t layout) {
    formatPbyte = static_cast<std::uint8_t>((formatPbyte & PRINT_NAMES) | layout);
    FillPrintBoxes();
}

} // namespace

void FillPrintBoxes() {
    MouseState(0);
    cross(176, 241, 194, 255, (formatPbyte & PRINT_VERTICAL) != 0);
    cross(236, 241, 254, 255, (formatPbyte & PRINT_HORIZONTAL) != 0);
    cross(296, 241, 314, 255, (formatPbyte & PRINT_TWOCOLUMN) != 0);
    // Ticked means the names are left out.
    cross(301, 266, 319, 280, (formatPbyte & PRINT_NAMES) == 0);
    setcolor(BLACK);
    MouseState(1);
}

void P_Format() {
    MouseState(0);
    PrintOpsMenu(menupointer, 0);
    menupointer = 5;
    PrintOpsMenu(menupointer, 1);
    MouseState(1);
    void *under = save_under(150, 150, 350, 340);
    menu_window(150, 150, 350, 340, "Print Formatting");
    draw_format_dialog();
    show_lines(BLACK);
    MouseState(1);
    FillPrintBoxes();

    for (;;) {
        platform_expect_pointer_shown("the format dialog");
        key = getkey();
        if (key) {
            if ((key & 0xFF) == keycode::EnterChar || (key & 0xFF) == keycode::EscChar)
                break;
        } else if (mouse_query()) {
            if (mhit(175, 195, 240, 256))
                set_layout(PRINT_VERTICAL);
            if (mhit(235, 255, 240, 256))
                set_layout(PRINT_HORIZONTAL);
            if (mhit(295, 315, 240, 256))
                set_layout(PRINT_TWOCOLUMN);
            if (mhit(300, 320, 265, 281)) {
                Mwait();
                if (formatPbyte & PRINT_NAMES)
                    formatPbyte = static_cast<std::uint8_t>(formatPbyte & 0xE0);
                else
                    formatPbyte = static_cast<std::uint8_t>(formatPbyte | PRINT_NAMES);
                FillPrintBoxes();
            }
            if (mhit(270, 290, 290, 310))
                step_lines(270, 290, 290, 310, BUTTON_UP, +1);
            if (mhit(270, 290, 310, 330))
                step_lines(270, 310, 290, 330, BUTTON_DOWN, -1);
            if (WinClose(150, 150))
                break;
            HelpCheck(PRINT_HELP);
        }
    }
    restore_under(150, 150, under);
}

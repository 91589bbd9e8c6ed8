#include "shell/main_screen.h"

#include "platform/graphics.h"
#include "scroll/buttons.h"
#include "scroll/logo.h"
#include "shell/help.h"
#include "viewedit/viewedit.h"

namespace hoardix {

namespace {

// The hot letter is drawn over the text at the same x and y, so it must be the first letter of the
// text.
struct MenuLabel {
    const char *text;
    const char *hot;
    int x;
    int y;
};

// Raised positions; a pressed label sits 2 pixels right and 2 down.
constexpr MenuLabel menu_labels[5] = {
    {"File", "F", 62, 40},   {"View/Edit", "V", 165, 40}, {"Search", "S", 298, 40},
    {"Print", "P", 421, 40}, {"Utilities", "U", 527, 40},
};

// The record card of the record panel, filled white inside a black outline
// that is then drawn over in white.
constexpr Rect RECORD_CARD{172, 130, 348, 400};

void draw_record_card() {
    setcolor(BLACK);
    rectangle(RECORD_CARD);
    setfillstyle(SOLID_FILL, PALETTE_WHITE);
    floodfill(174, 134, BLACK);
    setcolor(PALETTE_WHITE);
    rectangle(RECORD_CARD);
    rectangle(348, 372, 600, 400);
    floodfill(350, 375, PALETTE_WHITE);
    setcolor(PALETTE_LIGHTBLUE);
    for (int y = 135; y <= 395; y += 20)
        line(172, y, 348, y);
    line(346, 375, 600, 375);
    line(346, 395, 600, 395);
    // The two punched holes of the card.
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, BLACK);
    circle(177, 195, 3);
    floodfill(177, 195, BLACK);
    circle(177, 335, 3);
    floodfill(177, 335, BLACK);
}

void draw_legal_pad() {
    setcolor(PALETTE_YELLOW);
    setfillstyle(SOLID_FILL, PALETTE_YELLOW);
    rectangle(LEGAL_PAD);
    floodfill(505, 205, PALETTE_YELLOW);
    setcolor(RED);
    for (int y = 210; y <= 360; y += 15)
        line(500, y, 610, y);
    // The light blue binding at the top.
    setcolor(PALETTE_LIGHTBLUE);
    rectangle(500, 200, 610, 209);
    setfillstyle(SOLID_FILL, PALETTE_LIGHTBLUE);
    floodfill(501, 201, PALETTE_LIGHTBLUE);
    setcolor(PALETTE_YELLOW);
    settextstyle(SMALL_FONT, HORIZ_DIR, 2);
    outtextxy(535, 202, "Legal Pad");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    // A small turned-up corner at the bottom right.
    setcolor(PALETTE_RED);
    line(604, 370, 606, 365);
    line(606, 365, 610, 367);
    line(604, 370, 610, 367);
}

} // namespace

void DrawMainMenu(std::int16_t menu, std::int16_t pressed) {
    settextjustify(LEFT_TEXT, TOP_TEXT);
    if (menu < 1 || menu > 5)
        return;
    const MenuLabel &label = menu_labels[menu - 1];
    const int shift = pressed ? 2 : 0;
    // The word takes whatever colour is current; the black set at the end serves the next call.
    outtextxy(label.x + shift, label.y + shift, label.text);
    setcolor(PALETTE_LIGHTRED);
    outtextxy(label.x + shift, label.y + shift, label.hot);
    setcolor(BLACK);
}

void drawmain() {
    // The logo leaves the whole screen black, so this fill reaches every
    // pixel: nothing on it has the border colour.
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    rectangle(SCREEN_EDGE);
    floodfill(200, 200, BLUE);
    setcolor(BLACK);
    rectangle(MAIN_SCREEN_FRAME);
    rectangle(SCREEN_EDGE);

    draw_ms_button(SCROLL_UP_BUTTON, "", BUTTON_UP);
    draw_ms_button(SCROLL_DOWN_BUTTON, "", BUTTON_DOWN);
    draw_ms_button(scroll_thumb(SCROLL_THUMB_START), "", BUTTON_LABEL);
    for (const Rect &button : MENU_BAR_BUTTONS)
        draw_ms_button(button, "", BUTTON_LABEL);
    for (std::int16_t n = 1; n <= 5; ++n)
        DrawMainMenu(n, 0);

    outtextxy(170, 9, "Hoardix!   Intelligent Collection Management");

    pushbutton3(30, 80, 140, 40);
    pushbutton3(30, 130, 140, 270);
    pushbutton3(350, 200, 140, 170);
    pushbutton3(352, 202, 136, 20);

    draw_record_card();

    outtextxy(370, 207, "FINANCE DATA");
    pushbutton3(350, 80, 140, 55);

    draw_legal_pad();

    setcolor(BLACK);
    outtextxy(360, 89, "File:");
    outtextxy(360, 103, "Records:");
    outtextxy(360, 117, "Current:");
    outtextxy(362, 229, "File Value ----");
    outtextxy(362, 244, "Paid Out ------");
    outtextxy(362, 259, "Pctg. of File -");
    outtextxy(362, 274, "Pctg. Change --");
    outtextxy(362, 289, "Amt. of Change ");

    draw_ms_button(HELP_BUTTON, "HELP ?", BUTTON_LABEL);
}

} // namespace hoardix

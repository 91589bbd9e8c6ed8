#include "shell/about_box.h"

#include "platform/graphics.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace {

// The box is laid out around the OK button at (430,290)-(470,310).
constexpr std::int16_t BOX_LEFT = 210, BOX_TOP = 130, BOX_RIGHT = 500, BOX_BOTTOM = 330;
constexpr int TEXT_X = (BOX_LEFT + BOX_RIGHT) / 2;

} // namespace

void about_box() {
    SavedScreen saved = save_under(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM);
    diag_window(BOX_LEFT, BOX_TOP, BOX_RIGHT, BOX_BOTTOM);
    setcolor(BLACK);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(TEXT_X, 150, "Hoardix!");
    outtextxy(TEXT_X, 170, "Intelligent Collection Management");
    outtextxy(TEXT_X, 190, "VGA GRAPHICS Version 2.0");
    outtextxy(TEXT_X, 220, "Zemlan Software Labs");
    setcolor(PALETTE_DARKGRAY);
    outtextxy(TEXT_X, 250, "Press ENTER or click OK");
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(BLACK);
    draw_ms_button(430, 290, 470, 310, "OK", BUTTON_LABEL);
    MouseState(1);
    for (;;) {
        platform_expect_pointer_shown("the About box");
        key = getkey();
        if (key) {
            // Escape and every other key are ignored.
            if ((key & 0xFF) == keycode::EnterChar)
                break;
        } else if (mouse_query() && mhit(430, 470, 290, 310)) {
            ButtonPress(430, 290, 470, 310, "OK", BUTTON_LABEL);
            break;
        }
    }
    saved.put_back();
}

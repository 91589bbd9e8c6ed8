/*
 * Draws a modal window over the current screen, then polls keyboard and mouse until Enter or the
 * OK button ends it.
 */
#include "shell/about_box.h"

#include "platform/graphics.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/services.h"
#include "scroll/windows.h"

namespace hoardix {

namespace {

// Midpoint of the box, (210 + 500) / 2 = 355, on which the text lines are centred.
constexpr int TEXT_X = (ABOUT_BOX.left + ABOUT_BOX.right) / 2;

} // namespace

void about_box() {
    // Must be taken before the window is drawn; both returns below leave it to this object's
    // destructor to put the screen back.
    const SavedScreen saved = save_under(ABOUT_BOX);
    diag_window(ABOUT_BOX);
    setcolor(BLACK);
    {
        const TextJustified centred(CENTER_TEXT, TOP_TEXT);
        outtextxy(TEXT_X, 150, "Hoardix!");
        outtextxy(TEXT_X, 170, "Intelligent Collection Management");
        outtextxy(TEXT_X, 190, "VGA GRAPHICS Version 2.0");
        outtextxy(TEXT_X, 220, "Zemlan Software Labs");
        text_in(PALETTE_DARKGRAY, TEXT_X, 250, "Press ENTER or click OK");
    }
    draw_ms_button(ABOUT_OK_BUTTON, "OK", BUTTON_LABEL);
    MouseState(1);
    for (;;) {
        platform_expect_pointer_shown("the About box");
        // The mouse is asked only in a pass where getkey gives 0, so keys go first.
        key = getkey();
        if (key) {
            // Escape and every other key are ignored.
            if ((key & 0xFF) == keycode::EnterChar)
                return;
        } else if (mouse_query() && mhit(ABOUT_OK_BUTTON)) {
            ButtonPress(ABOUT_OK_BUTTON, "OK", BUTTON_LABEL);
            return;
        }
    }
}

} // namespace hoardix

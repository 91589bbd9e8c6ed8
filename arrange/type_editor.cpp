#include "arrange/type_editor.h"
#include "arrange/type_files.h"

#include "collection/arrange_support_files.h"
#include "platform/graphics.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/services.h"

namespace {

void add_new() {
    MouseState(0);
    push_ms_button(140, 100, 240, 120, "Add New", BUTTON_LABEL);
    MouseState(1);
    NewType();
    MouseState(0);
    draw_ms_button(140, 100, 240, 120, "Add New", BUTTON_LABEL);
    setcolor(PALETTE_LIGHTRED);
    outtextxy(195, 107, "N");
    setcolor(BLACK);
    MouseState(1);
}

void existing() {
    MouseState(0);
    push_ms_button(140, 140, 240, 160, "Existing", BUTTON_LABEL);
    MouseState(1);
    ExistingType();
    MouseState(0);
    draw_ms_button(140, 140, 240, 160, "Existing", BUTTON_LABEL);
    setcolor(PALETTE_LIGHTRED);
    outtextxy(159, 147, "E");
    setcolor(BLACK);
    MouseState(1);
}

// EXIT takes the three buttons off the main screen again.
void leave() {
    ButtonPress(140, 180, 240, 200, "EXIT", BUTTON_LABEL);
    MouseState(0);
    setcolor(LIGHTGRAY);
    fill_rows(140, 100, 240, 200);
    setcolor(BLACK);
    MouseState(1);
}

} // namespace

void TypeEditor() {
    getsuppletters();
    MouseState(0);
    draw_ms_button(140, 100, 240, 120, "Add New", BUTTON_LABEL);
    draw_ms_button(140, 140, 240, 160, "Existing", BUTTON_LABEL);
    draw_ms_button(140, 180, 240, 200, "EXIT", BUTTON_LABEL);
    setcolor(PALETTE_LIGHTRED);
    outtextxy(195, 107, "N");
    outtextxy(159, 147, "E");
    outtextxy(183, 187, "X");
    setcolor(BLACK);
    MouseState(1);
    for (;;) {
        platform_expect_pointer_shown("the type editor");
        key = getkey();
        if (key) {
            switch (key & 0xFF) {
            case 'n':
            case 'N':
                add_new();
                break;
            case 'e':
            case 'E':
                existing();
                break;
            case 'x':
            case 'X':
            case keycode::EscChar:
                leave();
                return;
            default:
                break;
            }
            continue;
        }
        if (!mouse_query())
            continue;
        // The later tests look at the pointer as it was last read, also after
        // an edit of an existing type.
        if (mhit(140, 240, 140, 160))
            existing();
        if (mhit(140, 240, 180, 200)) {
            leave();
            return;
        }
        if (mhit(140, 240, 100, 120))
            add_new();
    }
}

#include "arrange/type_editor.h"
#include "arrange/type_files.h"

#include "collection/arrange_support_files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/services.h"

namespace arrange {

namespace {

// The buttons with their hot letters, as the menu opens and as each is
// drawn again after its dialog.
void draw_add_new_button() {
    draw_ms_button(TYPE_ADD_BUTTON, "Add New", BUTTON_LABEL);
    text_in(PALETTE_LIGHTRED, 195, 107, "N");
}

void draw_existing_button() {
    draw_ms_button(TYPE_EXISTING_BUTTON, "Existing", BUTTON_LABEL);
    text_in(PALETTE_LIGHTRED, 159, 147, "E");
}

void add_new() {
    {
        const PointerHidden hidden;
        push_ms_button(TYPE_ADD_BUTTON, "Add New", BUTTON_LABEL);
    }
    NewType();
    const PointerHidden hidden;
    draw_add_new_button();
}

void existing() {
    {
        const PointerHidden hidden;
        push_ms_button(TYPE_EXISTING_BUTTON, "Existing", BUTTON_LABEL);
    }
    ExistingType();
    const PointerHidden hidden;
    draw_existing_button();
}

// EXIT takes the three buttons off the main screen again.
void leave() {
    ButtonPress(TYPE_EXIT_BUTTON, "EXIT", BUTTON_LABEL);
    const PointerHidden hidden;
    fill_in(LIGHTGRAY, rect_of(TYPE_ADD_BUTTON.left, TYPE_ADD_BUTTON.top, TYPE_EXIT_BUTTON.right,
                               TYPE_EXIT_BUTTON.bottom));
}

} // namespace

void TypeEditor() {
    getsuppletters();
    {
        const PointerHidden hidden;
        draw_add_new_button();
        draw_existing_button();
        draw_ms_button(TYPE_EXIT_BUTTON, "EXIT", BUTTON_LABEL);
        text_in(PALETTE_LIGHTRED, 183, 187, "X");
    }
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
        if (mhit(TYPE_EXISTING_BUTTON))
            existing();
        if (mhit(TYPE_EXIT_BUTTON)) {
            leave();
            return;
        }
        if (mhit(TYPE_ADD_BUTTON))
            add_new();
    }
}

} // namespace arrange

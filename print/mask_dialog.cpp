// The "Update Masking" dialog: one row per field with a tick box; a crossed
// box and a greyed name mark a field that is left out.
#include <cstring>

#include "collection/hoardix_support_files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/test_hooks.h"
#include "print/print.h"
#include "scroll/services.h"
#include "scroll/windows.h"
#include "shell/help.h"

namespace hoardix {

namespace {

constexpr std::int16_t MASK_HELP = 9;

} // namespace

void DrawMaskingFields() {
    const PointerHidden hidden;
    for (int i = 0; i < MASK_FIELDS; ++i) {
        const int y = 130 + 15 * i;
        char label[sizeof field[0]];
        std::snprintf(label, sizeof label, "%.*s",
                      static_cast<int>(strnlen(field[i], sizeof field[i])), field[i]);
        const auto cross = [y] {
            line(301, y + 1, 324, y + 7);
            line(301, y + 7, 324, y + 1);
        };
        setcolor(BLACK);
        rectangle(mask_box(i));
        // A selected row clears its cross (drawn in the window's white) and
        // then writes its label in black; a row left out writes its label in
        // grey first and then crosses its box, so a label long enough to
        // reach the box never hides the cross.
        if (maskdata[i] != 0) {
            setcolor(PALETTE_WHITE);
            cross();
            setcolor(BLACK);
            outtextxy(165, y, label);
        } else {
            setcolor(LIGHTGRAY);
            outtextxy(165, y, label);
            setcolor(BLACK);
            cross();
        }
    }
    setcolor(BLACK);
}

void DetermineMaskSettings(std::int16_t row) {
    Mwait();
    if (row < 0 || row >= MASK_FIELDS)
        return;
    maskdata[row] = maskdata[row] == 0 ? 1 : 0;
}

void UpdateMaskProc() {
    for (;;) {
        platform_expect_pointer_shown("the print mask dialog");
        key = getkey();
        if (key) {
            if ((key & 0xFF) == keycode::EscChar) {
                kbwait();
                write_mask();
                return;
            }
            if ((key & 0xFF) == '?')
                Help(MASK_HELP);
        } else if (mouse_query()) {
            HelpCheck(MASK_HELP);
            if (mhit(MASK_BOXES_AREA)) {
                DetermineMaskSettings(static_cast<std::int16_t>((mouseY - 130) / 15));
                DrawMaskingFields();
            }
            // Closed with the close box, the changes last for this run only.
            if (WinClose(MASK_WINDOW))
                return;
        }
    }
}

void update_masking() {
    const SavedScreen under = save_under(MASK_WINDOW);
    menu_window(MASK_WINDOW, "Update Masking");
    DrawMaskingFields();
    MouseState(1);
    UpdateMaskProc();
}

} // namespace hoardix

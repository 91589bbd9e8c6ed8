// Dragging the scroll-bar thumb: an outline follows the pointer, and the
// drop picks the slot whose thumb position lies nearest.
#include "viewedit/viewedit.h"

#include "collection/record_store.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "scroll/buttons.h"
#include "scroll/services.h"
#include "viewedit/view_internal.h"

namespace hoardix {

namespace {

void outline(int colour) {
    setcolor(colour);
    rectangle(scroll_thumb(ScrollY));
}

// The slot from 0 to filecount whose thumb position is nearest ScrollY; the
// lower slot wins a tie, and the blank slot after the last record is never
// chosen.
std::int16_t nearest_slot() {
    int best = 378;
    std::int16_t slot = 0;
    const int last = filecount < STORE_SLOTS ? filecount : STORE_SLOTS - 1;
    for (int i = 0; i <= last; ++i) {
        int d = ve::thumb_top(static_cast<std::int16_t>(i)) - ScrollY;
        if (d < 0)
            d = -d;
        if (d < best) {
            best = d;
            slot = static_cast<std::int16_t>(i);
        }
    }
    return slot;
}

} // namespace

void ButtonTransfer() {
    const PointerHidden hidden;
    // The thumb but its bottom row, which the outline draws.
    setcolor(LIGHTGRAY);
    for (int y = ScrollY; y <= ScrollY + 19; ++y)
        line(621, y, 638, y);
    outline(WHITE);
    setcolor(BLACK);
}

void UpdateRectangle() {
    const PointerHidden hidden;
    outline(LIGHTGRAY);
    ScrollY = mouseY;
    outline(WHITE);
    setcolor(BLACK);
}

namespace ve {

void drag_thumb() {
    ButtonTransfer();
    while (mouse_query() == 1) {
        // The outline follows the pointer along the track.
        if (mhit(rect_of(621, 40, 639, SCROLL_THUMB_START)))
            UpdateRectangle();
    }
    const PointerHidden hidden;
    outline(LIGHTGRAY);
    draw_ms_button(scroll_thumb(ScrollY), "", BUTTON_LABEL);
    const std::int16_t slot = filecount < 0 ? 0 : nearest_slot();
    erase_view(false);
    RecordNum = slot;
    draw_view(false, false);
}

} // namespace ve

} // namespace hoardix

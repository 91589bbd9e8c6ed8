/*
 * Draws the framed dialog window, answers a click in a close box, and takes the screen beneath a
 * window before it is painted. A caller goes through save_under first, draws over the rectangle it
 * has blackened, and keeps the returned value for as long as the window stands.
 */
#include "scroll/windows.h"

#include <cstdio>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/services.h"

namespace {

// The soak test's check that every closed window gave its buffer back
// (HOARDIX_SOAK_REPORT, see platform/test_hooks.h).
void report_window_buffers() {
    if (platform_soak_report())
        std::fprintf(stderr, "window buffers held: %d, %zu bytes\n", window_buffers_open,
                     window_memory_used);
}
// Initialising this constant registers the report before main runs, so nothing has to call it; it
// prints only when the soak report is switched on.
[[maybe_unused]] const bool report_registered = std::atexit(report_window_buffers) == 0;

} // namespace

void diag_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    const int L = left, T = top, R = right, B = bottom;
    setcolor(PALETTE_DARKGRAY);
    rectangle(L, T, R, B);
    setcolor(PALETTE_WHITE);
    fill_rows(L + 1, T + 1, R - 1, B - 1);
    setcolor(PALETTE_DARKGRAY);
    // The second frame lies three pixels inside the first. The four lines below fill the gap at
    // the top and left only, so with T = 100 rows 100 to 103 are all dark, while the right and
    // bottom keep a white gap.
    rectangle(L + 3, T + 3, R - 3, B - 3);
    line(L, T + 1, R - 1, T + 1);
    line(L, T + 2, R - 3, T + 2);
    line(L + 1, T, L + 1, B - 1);
    line(L + 2, T + 3, L + 2, B - 3);
    setcolor(BLACK);
}

void diag_window(const Rect &area) {
    diag_window(area.left, area.top, area.right, area.bottom);
}

std::int16_t WinClose(std::int16_t left, std::int16_t top) {
    const Rect box = close_box(left, top);
    if (!mhit(box))
        return 0;
    ButtonPress(box, "", BUTTON_CLOSE);
    return 1;
}

void complain() {
    fatal_exit(0, "You ran out of RAM memory writing a screen window. You need\n"
                  "at least 512K of FREE RAM memory to run Hoardix!. Use the DOS 5.0\n"
                  "command MEM to see what you've got free. Remove unnecessary TSR\n"
                  "programs or drivers and re-run...\n");
}

SavedScreen save_under(const Rect &area) {
    // The pointer goes first, or its image would be saved with the pixels and come back with them.
    MouseState(0);
    SavedScreen saved = SavedScreen::take(area);
    if (!saved)
        complain();
    // XOR of the pixels with their own copy gives 0, which is black; this holds only while nothing
    // is drawn between the take and this line.
    putimage(area.left, area.top, saved.image(), XOR_PUT);
    return saved;
}

SavedScreen save_under(std::int16_t left, std::int16_t top, std::int16_t right,
                       std::int16_t bottom) {
    return save_under(Rect{left, top, right, bottom});
}

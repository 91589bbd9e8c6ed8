/*
 * Draws framed windows and keeps the screen image beneath them. save_under charges a buffer to the
 * shared budget, copies the rectangle and blackens it; restore_under puts the image back, returns
 * the bytes and frees the memory. Each buffer therefore goes to restore_under once, and
 * overlapping windows are restored in reverse order of opening.
 */
#include "scroll/windows.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "scroll/buttons.h"
#include "scroll/fill.h"
#include "scroll/services.h"

std::size_t window_memory_limit = std::numeric_limits<std::size_t>::max();
std::size_t window_memory_used = 0;
int window_buffers_open = 0;

namespace {

// Each buffer carries its size in front, so that releasing it can give the
// bytes back to the budget.
struct BufferHead {
    std::size_t bytes;
    std::size_t pad; // keeps the image aligned as malloc would
};

// The soak test's check that every closed window gave its buffer back
// (HOARDIX_SOAK_REPORT, see platform/test_hooks.h).
void report_window_buffers() {
    if (platform_soak_report())
        std::fprintf(stderr, "window buffers held: %d, %zu bytes\n", window_buffers_open,
                     window_memory_used);
}
// Initialising this constant registers the report at program start; its value is not needed
// afterwards.
[[maybe_unused]] const bool report_registered = std::atexit(report_window_buffers) == 0;

} // namespace

void diag_window(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    const int L = left, T = top, R = right, B = bottom;
    setcolor(PALETTE_DARKGRAY);
    rectangle(L, T, R, B);
    setcolor(PALETTE_WHITE);
    // The fill stays one pixel inside the outline and comes before the inner lines, which it would
    // otherwise paint over.
    fill_rows(L + 1, T + 1, R - 1, B - 1);
    setcolor(PALETTE_DARKGRAY);
    rectangle(L + 3, T + 3, R - 3, B - 3);
    line(L, T + 1, R - 1, T + 1);
    line(L, T + 2, R - 3, T + 2);
    line(L + 1, T, L + 1, B - 1);
    line(L + 2, T + 3, L + 2, B - 3);
    setcolor(BLACK);
}

std::int16_t WinClose(std::int16_t left, std::int16_t top) {
    // A window at (300, 100) has its box at (305, 105)-(325, 125).
    const auto l = static_cast<std::int16_t>(left + 5), t = static_cast<std::int16_t>(top + 5);
    const auto r = static_cast<std::int16_t>(left + 25), b = static_cast<std::int16_t>(top + 25);
    if (!mhit(l, r, t, b))
        return 0;
    ButtonPress(l, t, r, b, "", BUTTON_CLOSE);
    return 1;
}

void complain() {
    fatal_exit(0, "You ran out of RAM memory writing a screen window. You need\n"
                  "at least 512K of FREE RAM memory to run Hoardix!. Use the DOS 5.0\n"
                  "command MEM to see what you've got free. Remove unnecessary TSR\n"
                  "programs or drivers and re-run...\n");
}

void *save_under(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    MouseState(0);
    const std::size_t bytes = imagesize(left, top, right, bottom);
    // Subtracting avoids the overflow that adding bytes to the total could cause, provided the
    // total is within the limit. With a limit of 100000 and 60000 used, 40000 bytes pass and 40001
    // are refused.
    if (bytes == 0 || bytes > window_memory_limit - window_memory_used)
        complain();
    auto *head = static_cast<BufferHead *>(std::malloc(sizeof(BufferHead) + bytes));
    if (!head)
        complain();
    head->bytes = bytes;
    window_memory_used += bytes;
    ++window_buffers_open;
    // The caller gets the address just past the header; restore_under steps back by one BufferHead
    // to find it again.
    void *image = head + 1;
    getimage(left, top, right, bottom, image);
    // Each pixel combined with itself by XOR gives 0, which blackens the rectangle.
    putimage(left, top, image, XOR_PUT);
    return image;
}

void restore_under(std::int16_t left, std::int16_t top, void *buffer) {
    // The pointer is hidden and shown even for a null buffer, so the calls stay paired.
    MouseState(0);
    if (buffer) {
        putimage(left, top, buffer, COPY_PUT);
        BufferHead *head = static_cast<BufferHead *>(buffer) - 1;
        window_memory_used -= head->bytes;
        --window_buffers_open;
        std::free(head);
    }
    MouseState(1);
}

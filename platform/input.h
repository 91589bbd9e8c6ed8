// Mouse driver and keyboard queue.
//
// Every call below that reads input (mouse_read, kb_poll, kb_wait) is one
// "input poll": in headless mode at most one script step is applied at each.
#pragma once

#include <cstdint>

// Mouse driver function 0: resets the driver. 0xFFFF when a driver answered
// (HOARDIX_MOUSE unset), 0 when none (HOARDIX_MOUSE=none). The pointer starts
// hidden (visibility count -1) after a reset.
std::uint16_t mouse_reset();
// Function 1: raises the visibility count, never above 0 (visible).
void mouse_show();
// Function 2: lowers the visibility count.
void mouse_hide();
// True while the pointer shows (every hide matched by a show).
bool mouse_visible();
// Holds the pointer hidden for a block: hides it at once and shows it
// again when the block ends, whatever path leaves it, or earlier at show().
// The visibility count nests, so a block inside another hides and shows in
// step with it.
class PointerHidden {
  public:
    PointerHidden() { mouse_hide(); }
    ~PointerHidden() { show(); }
    PointerHidden(const PointerHidden &) = delete;
    PointerHidden &operator=(const PointerHidden &) = delete;
    // Shows the pointer now instead of at the end of the block.
    void show() {
        if (hidden_)
            mouse_show();
        hidden_ = false;
    }

  private:
    bool hidden_ = true;
};
// The other way round, for a block inside hidden drawing that must show the
// pointer (a dialog opened from it): shows it at once and hides it again
// when the block ends.
class PointerShown {
  public:
    PointerShown() { mouse_show(); }
    ~PointerShown() { mouse_hide(); }
    PointerShown(const PointerShown &) = delete;
    PointerShown &operator=(const PointerShown &) = delete;
};
// Function 3: position in screen pixels and the button bits (bit 0 left,
// bit 1 right, bit 2 middle).
void mouse_read(int *x, int *y, int *buttons);
// The steps the wheel turned since the previous call, as a wheel driver
// reports them with function 3: positive away from the user (up), negative
// towards (down). Taken by the call: a caller that asks right after each
// mouse_read sees the steps of that read, and steps nobody asks about are
// gone at the next read. Headless there is no wheel (0).
int mouse_wheel();

// Key codes: character in the low byte, PC scan code in the high byte.
// Non-blocking: 0 when no key waits, else the oldest key, removed.
std::uint16_t kb_poll();
// Blocking: waits for a key and removes it. Gives 0 at once while a close
// of the window that no close handler took is waiting (see
// platform_close_requested).
std::uint16_t kb_wait();
// Empties the keyboard queue without reading input (applies no script step).
void kb_flush();

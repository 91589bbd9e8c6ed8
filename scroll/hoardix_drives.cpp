/*
 * Finds the highest usable drive by switching to candidates and reading back which drive is
 * current, and draws the chooser's drive icons.
 */
#include "scroll/hoardix_drives.h"

#include "platform/dos.h"
#include "platform/graphics.h"
#include "scroll/fill.h"

namespace hoardix {

std::int16_t HighestDriveLetter() {
    const int d = dos_getdisk();
    int result = 0;
    // From drive 2 this tries 12 down to 3. The number read back counts, not the one asked for, so
    // a switch that did not take adds no drive.
    for (int n = 10; n >= 1; --n) {
        dos_setdisk(d + n);
        const int now = dos_getdisk();
        if (now > result)
            result = now;
    }
    // The trials change the current drive, so the caller's is set again.
    dos_setdisk(d);
    return static_cast<std::int16_t>(result);
}

void DriveIcon(std::int16_t x, std::int16_t y, std::int16_t kind) {
    setcolor(BLACK);
    rectangle(x, y, x + 25, y + 12);
    if (kind == DRIVE_ICON_A || kind == DRIVE_ICON_B) {
        fill_rows(x + 11, y + 4, x + 14, y + 9);
        line(x + 3, y + 6, x + 22, y + 6);
        line(x + 3, y + 7, x + 22, y + 7);
        outtextxy(x + 7, y + 14, kind == DRIVE_ICON_A ? "A:" : "B:");
    } else if (kind == DRIVE_ICON_PROGRAM) {
        setcolor(BLACK);
        fill_rows(x, y + 1, x + 24, y + 11);
        {
            // The scope ends before the caption, so that "HD" is written in black.
            const DrawingColour light(PALETTE_LIGHTRED);
            rectangle(x + 5, y + 8, x + 7, y + 9);
        }
        outtextxy(x + 7, y + 14, "HD");
    }
}

} // namespace hoardix

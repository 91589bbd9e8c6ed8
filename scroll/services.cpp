/*
 * Opens graphics and turns mouse and keyboard polling into shared globals. mouse_query takes one
 * snapshot of position, buttons and wheel; mhit and wheel_key work on that snapshot, so a loop
 * queries first and tests afterwards. getkey only returns a code: the caller stores it in key, and
 * kbwait clears it.
 */
#include "scroll/services.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/platform.h"

std::int16_t mouseX = 0;
std::int16_t mouseY = 0;
std::uint16_t mouseB = 0;
std::int16_t mouseW = 0;
std::uint16_t key = 0;
std::int16_t MaxX = 0;
std::int16_t MaxY = 0;

void init_graphics() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    // The screen size can be asked for only once initgraph has set a mode.
    MaxX = static_cast<std::int16_t>(getmaxx());
    MaxY = static_cast<std::int16_t>(getmaxy());
    cleardevice();
    setcolor(BLUE);
    setviewport(0, 0, MaxX, MaxY, 1);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

std::int16_t mouse_installed() {
    if (mouse_reset() != 0xFFFF)
        return 0;
    mouse_show();
    return 1;
}

void MouseState(std::int16_t flag) {
    if (flag)
        mouse_show();
    else
        mouse_hide();
}

std::int16_t mouse_query() {
    int x = 0, y = 0, b = 0;
    mouse_read(&x, &y, &b);
    mouseB = static_cast<std::uint16_t>(b);
    mouseX = static_cast<std::int16_t>(x);
    mouseY = static_cast<std::int16_t>(y);
    // The clamp fits the steps into 16 bits and limits one query to 100 arrow keys from wheel_key.
    mouseW = static_cast<std::int16_t>(std::clamp(mouse_wheel(), -100, 100));
    // Only bit 0 counts as a press: with b = 2 the result is 0, though mouseB holds 2.
    return static_cast<std::int16_t>(b & 1);
}

std::uint16_t wheel_key() {
    if (mouseW > 0) {
        --mouseW;
        return keycode::Up;
    }
    if (mouseW < 0) {
        ++mouseW;
        return keycode::Down;
    }
    return 0;
}

std::int16_t Mwait() {
    // Each pass queries anew, so on return the globals describe the moment of release.
    while (mouse_query() == 1)
        port_delay();
    return 0;
}

std::uint16_t getkey() {
    return kb_poll();
}

std::int16_t kbwait() {
    // Emptying the queue is not an input poll, so a script step is never
    // consumed by it.
    kb_flush();
    key = 0;
    return 0;
}

std::int16_t mhit(std::int16_t left, std::int16_t right, std::int16_t top, std::int16_t bottom) {
    // With left 305 and right 325, x from 306 to 324 is a hit.
    return (left < mouseX && mouseX < right && top < mouseY && mouseY < bottom) ? 1 : 0;
}

void port_delay() {
    // The empty barrier keeps the loop from being optimised away.
    for (int i = 0; i < 50; ++i)
        asm volatile("" ::: "memory");
}

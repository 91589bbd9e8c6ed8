// The lowest layer of the screen toolkit: opening graphics, polling the
// mouse and the keyboard, and hit-testing rectangles.
#pragma once

#include <cstdint>

#include "platform/rect.h"

// Pointer position and buttons as read by the last mouse_query.
extern std::int16_t mouseX;
extern std::int16_t mouseY;
extern std::uint16_t mouseB;
// The wheel steps the last mouse_query saw: positive turned away from the
// user, negative towards. Screens that scroll take them as arrow keys
// (wheel_key); every other screen leaves them, and the next query forgets
// them.
extern std::int16_t mouseW;
// The last key code stored by a polling loop; kbwait clears it.
extern std::uint16_t key;
// Largest x and y of the screen, from init_graphics.
extern std::int16_t MaxX;
extern std::int16_t MaxY;

void init_graphics();
std::int16_t mouse_installed();
void MouseState(std::int16_t flag);
std::int16_t mouse_query();
std::int16_t Mwait();
std::uint16_t getkey();
// The arrow key of one wheel step of the last mouse_query, taking the step:
// Up for a step away from the user, Down towards; 0 when none is left. A
// screen that scrolls with the arrow keys calls it right after a query that
// found no button down, until it gives 0, and handles each as that key.
std::uint16_t wheel_key();
std::int16_t kbwait();
// Strict on all four sides; tests the position of the last mouse_query.
std::int16_t mhit(std::int16_t left, std::int16_t right, std::int16_t top, std::int16_t bottom);
// The same test for a named rectangle (its edges in mhit's order).
inline std::int16_t mhit(const Rect &area) {
    return mhit(area.left, area.right, area.top, area.bottom);
}
void port_delay();

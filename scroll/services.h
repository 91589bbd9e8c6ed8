// The lowest layer of the screen toolkit: opening graphics, polling the
// mouse and the keyboard, and hit-testing rectangles.
#pragma once

#include <cstdint>

// Pointer position and buttons as read by the last mouse_query.
extern std::int16_t mouseX;
extern std::int16_t mouseY;
extern std::uint16_t mouseB;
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
std::int16_t kbwait();
// Strict on all four sides; tests the position of the last mouse_query.
std::int16_t mhit(std::int16_t left, std::int16_t right, std::int16_t top, std::int16_t bottom);
void port_delay();

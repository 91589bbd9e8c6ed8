// Bevelled buttons and the glyphs drawn on their faces.
//
// Rectangles are left, top, right, bottom, all inclusive. These routines draw
// with the pointer as the caller left it, except ButtonPress, which hides and
// shows it itself.
#pragma once

#include <cstdint>

#include "platform/rect.h"

// Button kinds: what the face shows.
constexpr std::int16_t BUTTON_LABEL = 0;
constexpr std::int16_t BUTTON_UP = 1;
constexpr std::int16_t BUTTON_DOWN = 2;
constexpr std::int16_t BUTTON_CLOSE = 3;

// The raised button. Labels of kinds 1 to 3 are ignored; kinds above 3 give a
// blank face.
void draw_ms_button(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                    const char *label, std::int16_t kind);
// The same button pressed in: no light edges, content moved 2 pixels right
// and down.
void push_ms_button(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                    const char *label, std::int16_t kind);
// Shows the button pressed, waits for the left button to come up, shows it
// raised again.
void ButtonPress(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                 const char *label, std::int16_t kind);
// The same three for a named rectangle.
void draw_ms_button(const Rect &button, const char *label, std::int16_t kind);
void push_ms_button(const Rect &button, const char *label, std::int16_t kind);
void ButtonPress(const Rect &button, const char *label, std::int16_t kind);

// Glyphs inside a box given by its corner and size (exitbar by its corners).
void uparrow(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
void downarrow(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
void exitbar(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);

// The sunken panel frame of the main screen; leaves colour 63 current.
void pushbutton3(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);

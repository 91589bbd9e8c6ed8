// Entries of the pull-down menus and their keyboard stepping. The toolkit
// knows no program's menus: a program numbers its own and hands down the
// routine that draws each one's entries.
#pragma once

#include <cstdint>

// Draws one entry: a bar 157 by 13 pixels around the label at (x, y), white
// with black text, or dark grey with white text when selected; the hot letter
// (1-based position in the label) in light red in both states.
void DrawMenuItem(std::int16_t x, std::int16_t y, const char *label, std::int16_t hot,
                  std::int16_t selected);
// One step of the keyboard in an open menu: redraws the current entry plain
// and the next (scan code 0x48 up, any other down, wrapping) selected with
// the entry-drawing routine handed down for the menu number; returns the new
// entry. A number without a routine draws nothing but still moves.
std::int16_t MenuPop(std::int16_t menu, std::int16_t current, std::int16_t scan,
                     std::int16_t count);

// The entry-drawing routine of a menu: draws entry n, selected or not.
using MenuEntries = void (*)(std::int16_t entry, std::int16_t selected);
// Hands MenuPop the entry-drawing routine of a menu number (nullptr takes it
// back); the program does so for each of its menus at start-up.
void set_menu_entries(std::int16_t menu, MenuEntries draw);

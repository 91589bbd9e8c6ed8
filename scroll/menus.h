// Entries of the pull-down menus and their keyboard stepping.
#pragma once

#include <cstdint>

// The highlighted entry (1 to 6) of the open File or Print menu; 1 when one
// opens.
extern std::uint8_t menupointer;

// Draws one entry: a bar 157 by 13 pixels around the label at (x, y), white
// with black text, or dark grey with white text when selected; the hot letter
// (1-based position in the label) in light red in both states.
void DrawMenuItem(std::int16_t x, std::int16_t y, const char *label, std::int16_t hot,
                  std::int16_t selected);
// One step of the keyboard in an open menu: redraws the current entry plain
// and the next (scan code 0x48 up, any other down, wrapping) selected with
// the entry-drawing routine of the menu number; returns the new entry.
// Menus: 1 Utilities, 2 statistics, 3 copy, 4 Print, 5 File.
std::int16_t MenuPop(std::int16_t menu, std::int16_t current, std::int16_t scan,
                     std::int16_t count);

// The entry-drawing routine of a menu: draws entry n, selected or not
// (FileOpsMenu, PrintOpsMenu, ...).
using MenuEntries = void (*)(std::int16_t entry, std::int16_t selected);
// The menu numbers MenuPop knows.
constexpr std::int16_t MENU_NUMBERS = 5;
// Hands MenuPop the entry-drawing routine of menu number 1 to MENU_NUMBERS;
// the program does so for each of its menus at start-up. A menu number
// without one draws nothing.
void set_menu_entries(std::int16_t menu, MenuEntries draw);

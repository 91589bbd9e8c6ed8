// The main screen of the sort and type utility and its menu loop.
#pragma once

#include <cstdint>

// The grey screen with its title and the Sort, Type Editor and EXIT buttons.
void drawmain();
// Waits for a choice on the main screen: 1 Sort, 2 Type Editor, 3 EXIT.
// The button of Sort or Type Editor is left drawn pressed.
std::int16_t MainMenu();
// Runs the chosen functions until EXIT is chosen.
void doit();

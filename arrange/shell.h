// The main screen of the sort and type utility and its menu loop.
#pragma once

#include <cstdint>

#include "platform/rect.h"

namespace arrange {

// The buttons of the main screen.
constexpr Rect SORT_BUTTON{60, 60, 100, 80};
constexpr Rect TYPE_EDITOR_BUTTON{140, 60, 240, 80};
constexpr Rect ARRANGE_EXIT_BUTTON{280, 60, 320, 80};

// The grey screen with its title and the Sort, Type Editor and EXIT buttons.
void drawmain();
// Waits for a choice on the main screen: 1 Sort, 2 Type Editor, 3 EXIT.
// The button of Sort or Type Editor is left drawn pressed.
std::int16_t MainMenu();
// Runs the chosen functions until EXIT is chosen.
void doit();

} // namespace arrange

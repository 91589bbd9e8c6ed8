// The main screen of the main program and the labels of its menu bar.
#pragma once

#include <cstdint>

#include "platform/rect.h"

namespace hoardix {

// Menu numbers of the menu bar.
constexpr std::int16_t MENU_FILE = 1;
constexpr std::int16_t MENU_VIEW = 2;
constexpr std::int16_t MENU_SEARCH = 3;
constexpr std::int16_t MENU_PRINT = 4;
constexpr std::int16_t MENU_UTILS = 5;

// The button of each menu on the menu bar, 100 by 35 pixels.
constexpr Rect MENU_BAR_BUTTONS[5] = {
    {30, 25, 130, 60},  {150, 25, 250, 60}, {270, 25, 370, 60},
    {390, 25, 490, 60}, {510, 25, 610, 60},
};
constexpr Rect menu_bar_button(std::int16_t menu) {
    return MENU_BAR_BUTTONS[menu - 1];
}

// Draws the whole main screen once, over the black screen the logo leaves.
void drawmain();
// Draws the label of menu 1 to 5 raised (pressed 0) or pressed in, its first
// letter in light red; other numbers draw nothing. Leaves left/top text
// justification and colour 0.
void DrawMainMenu(std::int16_t menu, std::int16_t pressed);

} // namespace hoardix

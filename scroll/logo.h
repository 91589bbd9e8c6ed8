// The start-up logo.
#pragma once

#include <cstdint>

#include "platform/rect.h"

// The edge of the whole screen, which the logo's background and both main
// screens are drawn and filled inside, and the frame inside it that both
// main screens draw.
constexpr Rect SCREEN_EDGE{1, 1, 639, 479};
constexpr Rect MAIN_SCREEN_FRAME{20, 20, 619, 459};

// Shows the rising logo, waits for a key (clicks do not count) and wipes the
// screen to black from the centre.
void Zemlan();
// The closed outline of the word, within x..x+510 and y-100..y+10, in the
// current colour; (x+2, y+2) lies inside it.
void drawlogo(std::int16_t x, std::int16_t y);
// The bevel lines along the same outline: white up and left, dark grey down
// and right; ends with colour 0.
void HiliteLogo(std::int16_t x, std::int16_t y);
// Wipes rows 1 to 479 to black from the centre outwards; leaves colour 0.
void divideit();

// The Utilities menu and what it opens.
#pragma once

#include <cstdint>

void UtilOps();
// Entry-drawing routines of the Utilities menu and its two sub-menus.
void UtilOpsMenu(std::int16_t item, std::int16_t highlighted);
void UtilOpsStatsMenu(std::int16_t item, std::int16_t highlighted);
void UtilOpsCopyMenu(std::int16_t item, std::int16_t highlighted);

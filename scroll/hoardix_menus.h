// hoardix's pull-down menus: the numbers MenuPop knows them by (start-up
// hands MenuPop each one's entry-drawing routine under its number) and the
// highlighted entry of the open File or Print menu.
#pragma once

#include <cstdint>

namespace hoardix {

constexpr std::int16_t UTILS_MENU = 1; // Utilities: UtilOpsMenu
constexpr std::int16_t STATS_MENU = 2; // its statistics sub-menu: UtilOpsStatsMenu
constexpr std::int16_t COPY_MENU = 3;  // its copy sub-menu: UtilOpsCopyMenu
constexpr std::int16_t PRINT_MENU = 4; // Print: PrintOpsMenu
constexpr std::int16_t FILE_MENU = 5;  // File: FileOpsMenu

// The highlighted entry (1 to 6) of the open File or Print menu; 1 when one
// opens.
extern std::uint8_t menupointer;

} // namespace hoardix

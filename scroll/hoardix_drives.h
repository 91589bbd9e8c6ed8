// The drives of hoardix's file chooser: the icons it offers and how many
// drives there are (arrange's chooser has none).
#pragma once

#include <cstdint>

namespace hoardix {

// The kinds of drive icon: drive A: (disk 0), drive B: (disk 1) and the
// program's drive.
constexpr std::int16_t DRIVE_ICON_A = 1;
constexpr std::int16_t DRIVE_ICON_B = 2;
constexpr std::int16_t DRIVE_ICON_PROGRAM = 3;
// Draws a drive icon of a kind with its top-left corner at (x, y).
void DriveIcon(std::int16_t x, std::int16_t y, std::int16_t kind);
// The highest drive number that can be made current among the current drive
// and the ten after it.
std::int16_t HighestDriveLetter();

} // namespace hoardix

// The drives of hoardix's file chooser.
#pragma once

#include <cstdint>

// Draws a drive icon with its top-left corner at (x, y): kind 1 A:, 2 B:,
// 3 the program's drive.
void DriveIcon(std::int16_t x, std::int16_t y, std::int16_t kind);
// The highest drive number that can be made current among the current drive
// and the ten after it.
std::int16_t HighestDriveLetter();

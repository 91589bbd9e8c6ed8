// The file chooser and the file-name entry of data files, and the drives.
#pragma once

#include <cstdint>

#if !defined(HOARDIX_ARRANGE_PROGRAM)
// The highest drive number found at start-up (which drive icons show).
extern std::int16_t maxdisk;
#endif

// Lets the user pick a data file of the data directory. 1 when one was
// chosen, 0 when the dialog was closed without a choice; filename holds the
// base name of the row selected last (arrange: the file's whole name as on
// disk, extension included).
std::int16_t GetDataFile();

#if !defined(HOARDIX_ARRANGE_PROGRAM)
// The whole name, as on disk, of the file of the row selected last ("" when
// none was listed): the file that Open reads, exactly that one even beside
// names that differ from it only in case.
extern char chosen_data_file[20];

// Asks for the base name of a new data file: 2 to 7 characters, upper case,
// not the name of an existing data file; "***" when the user gave up. The
// result lives in a buffer of the dialog until the next call.
const char *UserFilename();
#endif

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

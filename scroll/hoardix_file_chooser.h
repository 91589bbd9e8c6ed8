// hoardix's file chooser and file-name entry of data files: the data
// directory with its drives.
#pragma once

#include <cstdint>

#include "platform/rect.h"

namespace hoardix {

// The highest drive number found at start-up (which drive icons show).
extern std::int16_t maxdisk;

// The chooser's window and what a click in it answers to: the button that
// opens the list, OK, and the drive icons (each answers over a wider area
// than its icon, which stands at the area's top-left corner; the program
// drive's reaches to x 480).
constexpr Rect CHOOSER_WINDOW{225, 100, 520, 250};
constexpr Rect CHOOSER_LIST_BUTTON{335, 140, 355, 160};
constexpr Rect CHOOSER_OK_BUTTON{450, 140, 490, 160};
constexpr Rect CHOOSER_DRIVE_A{250, 200, 280, 220};
constexpr Rect CHOOSER_DRIVE_B{300, 200, 330, 220};
constexpr Rect CHOOSER_PROGRAM_DRIVE{350, 200, 480, 220};
// The box of the selected name, where its text stands, and where the path
// of the data directory stands.
constexpr Rect CHOOSER_NAME_BOX{235, 140, 335, 160};
constexpr int CHOOSER_NAME_X = 240, CHOOSER_NAME_Y = 147;
constexpr int CHOOSER_PATH_X = 280, CHOOSER_PATH_Y = 230;

// Lets the user pick a data file of the data directory. 1 when one was
// chosen, 0 when the dialog was closed without a choice; filename holds the
// base name of the row selected last.
std::int16_t GetDataFile();

// The whole name, as on disk, of the file of the row selected last ("" when
// none was listed): the file that Open reads, exactly that one even beside
// names that differ from it only in case.
extern char chosen_data_file[20];

// Asks for the base name of a new data file: 2 to 7 characters, upper case,
// not the name of an existing data file; "***" when the user gave up. The
// result lives in a buffer of the dialog until the next call.
const char *UserFilename();

} // namespace hoardix

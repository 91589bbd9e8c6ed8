// arrange's file chooser: the data files of the current directory.
#pragma once

#include <cstdint>

#include "platform/rect.h"

namespace arrange {

// The chooser's window and its buttons: LIST opens the list box, OK takes
// the name shown.
constexpr Rect ARRANGE_CHOOSER_WINDOW{225, 300, 520, 450};
constexpr Rect ARRANGE_CHOOSER_LIST_BUTTON{440, 400, 500, 420};
constexpr Rect ARRANGE_CHOOSER_OK_BUTTON{450, 340, 490, 360};
// Where the chosen name and the path stand, after their labels.
constexpr int ARRANGE_CHOOSER_NAME_X = 320, ARRANGE_CHOOSER_NAME_Y = 380;
constexpr int ARRANGE_CHOOSER_PATH_X = 280, ARRANGE_CHOOSER_PATH_Y = 430;

// Lets the user pick a data file of the current directory. 1 when one was
// chosen, 0 when the dialog was closed without a choice; filename holds the
// whole name, as on disk, of the row selected last, extension included.
std::int16_t GetDataFile();

} // namespace arrange

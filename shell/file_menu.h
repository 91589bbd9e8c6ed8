// The File menu: open, create and save collections, the About box, Quit and
// the unsaved-changes question.
#pragma once

#include <cstdint>

#include "platform/rect.h"

namespace hoardix {

// The menu's window.
constexpr Rect FILE_MENU_WINDOW{30, 70, 200, 230};

// Opens the File menu, runs it and carries out Open or New when chosen.
void fileops();
// Draws entry 1 to 6 of the File menu, selected or not; other numbers draw
// nothing.
void FileOpsMenu(std::int16_t item, std::int16_t selected);
// The menu's loop: 0 when the menu was left, F_Open's result for Open, 2 for
// New.
std::int16_t interpret_f();

// The entries' actions; each first moves the highlight to its own entry.
// 1 when a data file was chosen, else 0.
std::int16_t F_Open();
void F_New();
void F_Save();
void F_SaveAs();
// Returns only when the program goes on.
void F_Quit();
void F_About();

// Open's steps once a file was chosen (filename and chosen_data_file set as
// the file chooser leaves them): reads it and shows it, or keeps the
// collection shown before (named old_name) when it cannot be read.
void open_chosen_collection(const char *old_name);

// The unsaved-changes question: 1 when the collection was written, else 0.
std::int16_t EditDecision();
// Its window and its buttons.
constexpr Rect DECISION_WINDOW{300, 170, 500, 330};
constexpr Rect DECISION_YES_BUTTON{340, 240, 380, 260};
constexpr Rect DECISION_NO_BUTTON{420, 240, 460, 260};

// Quit's steps without the menu highlight (also what closing the window
// does): asks first when changes are unsaved, and returns only when the
// program goes on.
void quit_program();

// What closing the window does, wherever the user is (the platform runs it
// at the next input poll): Quit's steps, so with unsaved changes the
// question comes over whatever is open, and No goes back there.
void answer_window_close();

} // namespace hoardix

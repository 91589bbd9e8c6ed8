// The type editor: creates collection types and renames a type and the
// labels of its thirteen fields.
#pragma once

#include <cstdint>

#include "platform/rect.h"

namespace arrange {

// The buttons of the type editor's menu, on the main screen below its
// buttons.
constexpr Rect TYPE_ADD_BUTTON{140, 100, 240, 120};
constexpr Rect TYPE_EXISTING_BUTTON{140, 140, 240, 160};
constexpr Rect TYPE_EXIT_BUTTON{140, 180, 240, 200};
// The editor window of a type's name and labels, its Save button, the name
// above the labels, and the column of boxes beside the labels (label k's
// from y 180 + 15k) where a click renames that label.
constexpr Rect TYPE_WINDOW{100, 150, 375, 430};
constexpr Rect TYPE_SAVE_BUTTON{217, 400, 257, 420};
constexpr Rect TYPE_NAME_AREA{125, 155, 270, 174};
constexpr Rect TYPE_LABEL_BOXES{250, 180, 270, 370};

// The Add New, Existing and EXIT menu; returns on EXIT.
void TypeEditor();
// Edits the type of a data file chosen in the file chooser.
void ExistingType();
// Creates a type under the next free letter. Save writes it whole (its
// field-name file, its default pick list, then its letter in the type list)
// before the pick-list window opens.
void NewType();
// Asks for a new text in place of old; "Default" when the user gives none.
// The result lives in a buffer of the dialog until the next call.
const char *SwapName(const char *old);
// Draws (flag 1) or erases (flag 0) the label rows 0 to n, their boxes and
// field kinds, and the type name.
void DispList(std::int16_t n, std::int16_t flag);

} // namespace arrange

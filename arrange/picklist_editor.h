// The editor of a type's spelling pick list: the texts that field 4 of a
// record chooses from.
#pragma once

#include "platform/rect.h"

namespace arrange {

// The pick-list window and its buttons.
constexpr Rect PICK_WINDOW{100, 150, 360, 370};
constexpr Rect PICK_ADD_BUTTON{130, 180, 330, 200};
constexpr Rect PICK_EDIT_BUTTON{130, 220, 330, 240};
constexpr Rect PICK_REMOVE_BUTTON{130, 260, 330, 280};
constexpr Rect PICK_DONE_BUTTON{130, 300, 330, 320};
constexpr Rect PICK_VIEW_BUTTON{130, 340, 330, 360};

// Loads the pick list of the type just saved (suppletter), lets the user
// edit it and writes it back. A type without a pick list starts from the
// three "default" entries of a new type, written at DONE.
void EditExistingSuppList();
// Starts the pick list of a new type (newletter) with three "default"
// entries (already written with the type), lets the user edit it and
// writes it at DONE.
void EditNewSuppList();
// Asks for a pick-list name: the text typed, "Default" when shorter than two
// characters, "***" when the user gave up. The result lives in a buffer of
// the dialog until the next call.
const char *GetAName();

} // namespace arrange

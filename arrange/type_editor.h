// The type editor: creates collection types and renames a type and the
// labels of its thirteen fields.
#pragma once

#include <cstdint>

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

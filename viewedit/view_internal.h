// Helpers shared by the view-and-edit routines; not used outside this folder.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hoardix {

namespace ve {

// The thumb's top edge for a slot among filecount + 1 slots.
std::int16_t thumb_top(std::int16_t slot);

// Admits a record in the blank slot after the last one into the file's
// range, as leaving the record editor does: when the blank slot now holds a
// record (a type of two or more characters), filecount goes up by one.
// Redraws the file information around the change; the caller hides the
// pointer.
void admit_blank_slot();

// A press on the scroll-bar thumb: follows the pointer while the left
// button stays down, then moves to the slot nearest the drop.
void drag_thumb();

} // namespace ve

} // namespace hoardix

// Helpers shared by the utilities: the hit list as record slots, writing a
// whole file into the data directory, and the closing of a window that met
// a request to close the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace hoardix {

namespace utl {

// The slots named by hit-list entries 0 to sba, in hit-list order. Entries
// that name no slot of the store (the empty mark) are left out.
std::vector<int> hit_slots();

// Writes the whole file name into the data directory, replacing any file of
// that name all or nothing; the program directory is current afterwards.
// False when the name is not a plain file name, the data directory cannot be
// reached or the file cannot be written: nothing is then changed.
bool write_data_file(const char *name, const std::string &bytes);

// The message shown after a file was written (tell_not_written, of the
// toolkit, when it was not).
void tell_saved(const char *name);

// Waits until Enter or Escape, a click on the OK button, or a close of the
// window.
void wait_for_ok(const Rect &ok);

} // namespace utl

} // namespace hoardix

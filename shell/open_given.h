// A collection named on the command line, opened as File, Open would.
#pragma once

#include <string>

namespace hoardix {

// Opens the collection file at path (relative to the current directory, or
// absolute) after the logo, with its folder as the data directory. A file
// that cannot be opened (missing, a folder, no collection, a name the file
// chooser would not list) is told in a message, and the main screen stays
// as it is. Called with the pointer hidden.
void open_given_collection(const std::string &path);

} // namespace hoardix

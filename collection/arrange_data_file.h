// arrange's side of the collection data file: the file chosen in the file
// chooser, read and written in the current directory.
#pragma once

#include <cstdint>

#include "collection/data_file.h"

namespace arrange {

// The data file chosen in the file chooser, with its ".ZDB".
constexpr int FILENAME_SIZE = 15;
extern char filename[FILENAME_SIZE];

// Reads the file named by filename in the current directory. A file that
// cannot be opened leaves graphics, prints "...Filename Error!" and ends the
// program with status 1.
void load_data_file();
// Writes the store to that name in the current directory: 1 if written, 0
// (without a message, the old file kept) if not.
std::int16_t save_data_file(const char *name);
// The risk of writing the store over the named data file of the current
// directory.
ReplaceRisk replace_risk(const char *name);

} // namespace arrange

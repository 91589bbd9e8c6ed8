// arrange's side of the collection data file: the file chosen in the file
// chooser, read and written in the current directory. These report; the
// utility tells the user (arrange/type_files.h).
#pragma once

#include <cstdint>

#include "collection/data_file.h"

namespace arrange {

// The data file chosen in the file chooser, with its ".ZDB".
constexpr int FILENAME_SIZE = 15;
extern char filename[FILENAME_SIZE];

// Reads the file named by filename in the current directory into the store:
// 1 if read, 0 (nothing told, the store as it was) if it cannot be opened.
std::int16_t read_data_file();
// Writes the store to that name in the current directory: 1 if written, 0
// (without a message, the old file kept) if not.
std::int16_t save_data_file(const char *name);
// The risk of writing the store over the named data file of the current
// directory.
ReplaceRisk replace_risk(const char *name);

} // namespace arrange

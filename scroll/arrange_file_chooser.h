// arrange's file chooser: the data files of the current directory.
#pragma once

#include <cstdint>

// Lets the user pick a data file of the current directory. 1 when one was
// chosen, 0 when the dialog was closed without a choice; filename holds the
// whole name, as on disk, of the row selected last, extension included.
std::int16_t GetDataFile();

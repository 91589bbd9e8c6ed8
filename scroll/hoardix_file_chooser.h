// hoardix's file chooser and file-name entry of data files: the data
// directory with its drives.
#pragma once

#include <cstdint>

// The highest drive number found at start-up (which drive icons show).
extern std::int16_t maxdisk;

// Lets the user pick a data file of the data directory. 1 when one was
// chosen, 0 when the dialog was closed without a choice; filename holds the
// base name of the row selected last.
std::int16_t GetDataFile();

// The whole name, as on disk, of the file of the row selected last ("" when
// none was listed): the file that Open reads, exactly that one even beside
// names that differ from it only in case.
extern char chosen_data_file[20];

// Asks for the base name of a new data file: 2 to 7 characters, upper case,
// not the name of an existing data file; "***" when the user gave up. The
// result lives in a buffer of the dialog until the next call.
const char *UserFilename();

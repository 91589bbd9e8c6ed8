// File names matched the way DOS matched them, without regard to case, in a
// directory of the host. Nothing here needs the platform layer to be set up
// (no settings, no screen, no drives), so a tool that only reads and writes
// files can use it alone.
#pragma once

#include <string>
#include <string_view>

// True when the two names are the same without regard to case.
bool dos_same_name(std::string_view a, std::string_view b);
// True when name is a plain file name: not empty, no drive, no directory
// part, no control character, not "." or "..". Every name is checked so
// before a file is opened or written under it, so that a typed name stays
// inside the current directory; the names the programs store their own files
// under (NAME.ZDB, FIELDS.00X, support.00X, the hidden temporaries of a save)
// all pass.
bool dos_plain_name(const char *name);
// The entry of the host directory dir named like name without regard to
// case (only directories when want_dir): a regular file before anything
// else of that name, the exact spelling first, else the first in name
// order. Empty when there is none.
std::string host_find_entry(const std::string &dir, std::string_view name, bool want_dir);
// The name of the existing file of the working directory that matches a
// plain name without regard to case; name itself when none does or when it
// is not a plain name (a new file then takes the spelling given).
std::string host_resolve(const char *name);
// Opens the file at path for reading when it is a regular file; anything
// else (a FIFO, a device, a directory) is refused as a missing file is, so
// that no open can wait for a writer or read without end. The descriptor
// (close-on-exec), or -1.
int dos_open_regular(const char *path);

// File names matched the way DOS matched them, without regard to case, in a
// directory of the host. Nothing here needs the platform layer to be set up
// (no settings, no screen, no drives), so a tool that only reads and writes
// files can use it alone.
#pragma once

#include <cstddef>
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

// The names of collection files that the programs offer. The file chooser
// lists a regular file whose name ends in ".zdb" (in any case) after a base
// name of 1 to LISTED_BASE_MOST characters. The file-name entry takes a base
// name of TYPED_BASE_FEWEST to TYPED_BASE_MOST characters, each a name
// character, and upper-cases it. hoardix-csv writes only names that both
// take, so that what it makes can be chosen and opened.
constexpr std::size_t LISTED_BASE_MOST = 8;
constexpr std::size_t TYPED_BASE_FEWEST = 2;
constexpr std::size_t TYPED_BASE_MOST = 7;
// A character the file-name entry takes into a name: printable ASCII but
// the blank and the characters that a DOS name or a path gives a meaning
// (. / \ : * ? " < > |), so that a typed name never names a path.
bool dos_name_character(char c);
// True when the file chooser lists a file of this name.
bool dos_listed_data_file_name(std::string_view name);
// True when the file-name entry takes base (in either case).
bool dos_typed_base_name(std::string_view base);

// Small helpers for the lines of the support files the utility reads.
#pragma once

#include "collection/dos_text.h"

namespace arrange {

// Copies at most keep characters of text into dest (of size bytes), cut at
// the line end, always terminated.
void keep_text(char *dest, int size, const char *text, int keep);
// Reads a file of the current directory (its name matched without regard to
// case). False when the name is not a plain file name or the file cannot be
// read.
bool open_text_file(const char *name, DosText &in);
// Reads the field-name file of the type suppletter names ("FIELDS.00" and
// the letter, its name left in name); a file that cannot be read ends the
// program with "Error reading support file NAME".
void open_field_file(char (&name)[16], DosText &in);
// True when the current directory holds nothing of that name (matched
// without regard to case): the file is missing, rather than there but
// unreadable.
bool no_such_file(const char *name);

} // namespace arrange

// Small helpers for the lines of the support files the utility reads.
#pragma once

#include "collection/dos_text.h"

// Copies at most keep characters of text into dest (of size bytes), cut at
// the line end, always terminated.
void keep_text(char *dest, int size, const char *text, int keep);
// Reads a file of the current directory (its name matched without regard to
// case). False when the name is not a plain file name or the file cannot be
// read.
bool open_text_file(const char *name, DosText &in);
// True when the current directory holds nothing of that name (matched
// without regard to case): the file is missing, rather than there but
// unreadable.
bool no_such_file(const char *name);

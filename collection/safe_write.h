// Writing a whole file so that it is replaced all or nothing.
//
// safe_write_file(name, bytes) writes bytes exactly (no line-end
// translation: put "\r\n" yourself, see dos_text.h) to a temporary file in
// the directory of name, flushes it to the disk, and renames it over name,
// so a reader sees either the old file or the new one, never a half-written
// one. The new file keeps the old file's permissions (a new file gets the
// usual ones). name is a path relative to the current directory; a plain
// name (no "/") is matched to an existing file without regard to case, so a
// file that exists as "fields.00a" is replaced when "FIELDS.00A" is written,
// and a new file takes the spelling given.
//
// The temporary is named "." + the file's name + "." + six letters or
// digits. Temporaries of the same file that earlier writes left when they
// were killed before the rename are removed first; one that a living writer
// still holds is left alone.
//
// Result 1 when the file was replaced, 0 when not: the directory cannot be
// written, the disk is full, a write fails, or the old file is read-only (no
// write permission bit at all, the old read-only attribute). On 0 the old
// file is exactly as it was and no temporary file is left behind.
//
// The file counts as replaced only once the platform says it outlasts the
// program (platform_file_saved: at once on Linux; in the web page once the
// browser's storage holds it, and a refusal there is a 0).
//
// written, when given, receives the stamp of the new file.
#pragma once

#include <cstdint>
#include <string>

#include "collection/file_stamp.h"

std::int16_t safe_write_file(const char *name, const std::string &bytes,
                             FileStamp *written = nullptr);

// The same with a whole byte copy of the file source (a regular file, its
// name matched in the same way), which must still be as expected says: 0
// when it is not, or when it changes during the copy.
std::int16_t safe_copy_file(const char *name, const char *source, const FileStamp &expected);

// Writing a whole file so that it is replaced all or nothing.
//
// safe_write_file(name, bytes) writes bytes exactly (no line-end
// translation: put "\r\n" yourself, see dos_text.h) to a temporary file in
// the directory of name, flushes it to the disk, and renames it over name,
// so a reader sees either the old file or the new one, never a half-written
// one. The new file keeps the old file's mode, and its owner and group as
// far as the system lets the user give them (root keeps both, another user
// the group when a member of it); a new file gets the usual ones. name is a
// path relative to the current directory; a plain name (no "/") is matched
// to an existing file without regard to case, so a file that exists as
// "fields.00a" is replaced when "FIELDS.00A" is written, and a new file
// takes the spelling given.
//
// A name that is a symbolic link (or a chain of them) is written through:
// the file at its end is the one replaced, with the temporary beside it, and
// the link stays. A link to no file makes that file, but only inside the
// folder of name (a name given to the program never makes a file
// elsewhere); one that leads out of it is not written (result 0). A file
// with more than one hard link is written in place, so that its other names
// show the new bytes too: a whole, flushed copy of its old bytes is kept
// beside it ("." + its name + "." + its inode + ".old") until the new bytes
// are flushed. A failed write puts the old bytes back at once; one cut short
// by a kill or a crash is put right, from that copy, by the next read
// (open_whole_file) or write of the file. Such a write is all or nothing for
// the programs of the system; another program that reads the file while it
// is written may see it in part.
//
// The temporary is named "." + the file's name + "." + six letters or
// digits. Temporaries of the same file that earlier writes left when they
// were killed before the rename are removed first; one that a living writer
// still holds is left alone.
//
// Result 1 when the file was replaced, 0 when not: the directory cannot be
// written, the disk is full, a write fails, the old file is read-only (no
// write permission bit at all, the old read-only attribute), or another
// write of it is going on. On 0 the old file is exactly as it was and no
// temporary file is left behind.
//
// The file counts as replaced only once the platform says it outlasts the
// program (platform_file_saved: at once on Linux; in the web page once the
// browser's storage holds it, and a refusal there is a 0).
//
// written, when given, receives the stamp of the new file in its place.
#pragma once

#include <cstdint>
#include <string>

#include "collection/file_stamp.h"

std::int16_t safe_write_file(const char *name, const std::string &bytes,
                             FileStamp *written = nullptr);

// Opens the file at path for reading (a regular file, as dos_open_regular
// does) after putting right a write of it in place that was cut short. When
// that cannot be done now (another write of it is going on, or the file
// cannot be written), the descriptor reads the whole copy of its old bytes
// instead. stamp receives the stamp of the file itself. -1 when it cannot
// be opened.
int open_whole_file(const char *path, FileStamp &stamp);

// The same with a whole byte copy of the file source (a regular file, its
// name matched in the same way), which must still be as expected says: 0
// when it is not, or when it changes during the copy.
std::int16_t safe_copy_file(const char *name, const char *source, const FileStamp &expected);

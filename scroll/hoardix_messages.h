// hoardix's messages about its files: the message dialog, the word that a
// file could not be written, the question before the open collection is
// written over a file, and the read that tells of a backup it could not
// write. The data layer reports; these tell the user.
#pragma once

#include <cstdint>

namespace hoardix {

// message_box (scroll/windows.h) under hoardix's name.
void MsgDialog(const char *message);
// The message after a file could not be written: "File NAME could not be
// written". Every write that fails says so, so that no failed save passes
// for a good one.
// When the data directory's folder has a path too long for the system, the
// message says so instead: "File NAME not written: path too long".
void tell_not_written(const char *name);
// The message when a drive's folder has a path too long for the system, so
// that nothing there is listed: "The path of drive A:'s folder is too long".
void tell_path_too_long(int drive);
// Before the open collection is written over the named file of the data
// directory (Save, the rewrite of Delete, Move, the Yes of the
// unsaved-changes question): 1 when it may be. A file read only in part is
// never written over (a message says why); a file changed since it was
// opened, or another collection's, is written over only after a Yes.
std::int16_t may_replace(const char *name);
// Reads the named data file as load_data_file does and, when the backup it
// was to write could not be written, says so (tell_not_written of the
// backup's name). Returns what load_data_file returned.
std::int16_t load_data_file_told(const char *name);
// Before Delete or Move rewrites the named data file: backup_before_rewrite,
// and when the backup it was to write could not be written, says so. 1 when
// the rewrite may go on.
std::int16_t backup_before_rewrite_told(const char *name);

} // namespace hoardix

// hoardix's side of the collection data file: the names of the open
// collection, the program and data directories, and the reader and writer
// of the data directory.
#pragma once

#include <cstdint>
#include <string>

#include "collection/data_file.h"

namespace hoardix {

// The open collection without its extension ("None" until one is open) and
// with it (the file that Save writes).
constexpr int FILENAME_SIZE = 20;
extern char filename[FILENAME_SIZE];
extern char currentdatafile[20];

// 1: every successful read is followed by writing the backup file.
extern std::uint8_t autobackup;
// True after a load_data_file that read its file but could not write the
// backup that autobackup asked for. The read stands; the caller tells the
// user, who counts on the backup being there.
extern bool backup_not_written;

// The program directory (support, mask and help files) and the data
// directory (data files), as drive numbers (0 = A:) and "X:\..." paths. The
// program directory is current between operations.
constexpr int DIR_SIZE = 66;
extern std::uint8_t maindisk;
extern char maindir[DIR_SIZE];
extern std::uint8_t altdisk;
extern char altdir[DIR_SIZE];

// Takes the current drive and directory as the program directory and makes
// the data directory the same (the start-up step of main).
void init_data_directories();
// Makes the data directory current; 0 (with the program directory current
// again) when its drive or directory cannot be reached.
std::int16_t enter_data_directory();
// Makes the program directory current again.
void leave_data_directory();
// True when the data directory's drive is a folder whose path is too long
// for the system (dos_drive_too_long): nothing there can be listed, read or
// written. The callers say so.
bool data_directory_too_long();

// Reads the named data file of the data directory into the store: suppletter,
// slots 0 up and filecount. 1 if read, 0 if it could not be opened (store and
// suppletter unchanged). With autobackup on, writes the backup file (the name
// with ".BAK" for its extension) after the read: a whole byte copy of the
// file as it is on disk; backup_not_written tells whether that failed. The
// program directory is current afterwards. The file is remembered as the one
// read (see replace_risk). This is the user's Open.
std::int16_t load_data_file(const char *name);
// Reads back the file that Delete or Move has just rewritten, as
// load_data_file does, but never writes the backup: that holds the file as
// it was before the rewrite, and the read of the file after it would put the
// very change the backup is kept to undo in its place.
std::int16_t reload_data_file(const char *name);
// Before Delete or Move rewrites the named data file: with autobackup on,
// writes its backup from the file as it is on disk, unless the backup
// already holds this file as it was before any rewrite since it was opened
// (written by its Open, or before an earlier Delete or Move of the same
// file that found it as the store had left it). 1 when the rewrite may go
// on; 0 when the backup was due but could not be written
// (backup_not_written): the file must then stay as it is.
std::int16_t backup_before_rewrite(const char *name);
// Writes suppletter and every present record of slots 0 to filecount to the
// named file of the data directory. 1 if written, 0 if not: the old file is
// then left exactly as it was. Writing currentdatafile makes the new file
// the one the store comes from. It asks nothing: callers that replace the
// open collection's file look at replace_risk first.
std::int16_t save_data_file(const char *name);
// The risk of writing the store over the named data file of the data
// directory.
ReplaceRisk replace_risk(const char *name);
// The name of the backup copy of a data file: the name without its last four
// characters, then ".BAK"; at most 17 characters. Empty when the name is too
// short to have an extension.
std::string backup_name(const char *name);

} // namespace hoardix

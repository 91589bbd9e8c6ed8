// The collection data file: the type letter line, then thirteen lines per
// present record, every line ending in CR LF. Read into and written from the
// record store; hoardix works in the data directory, arrange in the current
// directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "collection/dos_text.h"
#include "platform/file_names.h" // dos_plain_name

// Most records one file gives the store: one fewer than its slots, so after
// a load at least the last slot is blank.
constexpr int MAX_RECORDS_READ = 1999;

// True after a read that stopped at MAX_RECORDS_READ with records left in
// the file, or at the most bytes a file gives (read_cut_at_limit): writing
// the store back would lose the rest.
extern bool records_left_unread;
// True after a read of a file longer than the most bytes a file gives
// (DOS_TEXT_MOST_BYTES, 64 MiB).
extern bool read_cut_at_limit;

// What writing the store over a file would do to what is on disk there.
enum class ReplaceRisk : std::uint8_t {
    none,         // no file there, or the very file last read or written, unchanged
    read_in_part, // the file the store holds only the first part of
    changed,      // the file last read or written, but changed or replaced since
    another_file, // a file the store did not come from
};
// The risk of writing the store over the named data file (hoardix: of the
// data directory; arrange: of the current directory).
ReplaceRisk replace_risk(const char *name);
// The store comes from no file: every existing file is another one.
void forget_read_file();

// The open collection's type letter as a one-character string (line 1).
extern char suppletter[4];

#if defined(HOARDIX_ARRANGE_PROGRAM)
// The data file chosen in the file chooser, with its ".ZDB".
constexpr int FILENAME_SIZE = 15;
extern char filename[FILENAME_SIZE];
#else
// The open collection without its extension ("None" until one is open) and
// with it (the file that Save writes).
constexpr int FILENAME_SIZE = 20;
extern char filename[FILENAME_SIZE];
#endif

#if !defined(HOARDIX_ARRANGE_PROGRAM)
extern char currentdatafile[20];

// 1: every successful read is followed by writing the backup file.
extern std::uint8_t autobackup;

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

// Reads the named data file of the data directory into the store: suppletter,
// slots 0 up and filecount. 1 if read, 0 if it could not be opened (store and
// suppletter unchanged). With autobackup on, writes the backup file (the name
// with ".BAK" for its extension) after the read: a whole byte copy of the
// file as it is on disk. The program directory is current afterwards. The
// file is remembered as the one read (see replace_risk).
std::int16_t load_data_file(const char *name);
// Writes suppletter and every present record of slots 0 to filecount to the
// named file of the data directory. 1 if written, 0 if not: the old file is
// then left exactly as it was. Writing currentdatafile makes the new file
// the one the store comes from. It asks nothing: callers that replace the
// open collection's file look at replace_risk first.
std::int16_t save_data_file(const char *name);
// The name of the backup copy of a data file: the name without its last four
// characters, then ".BAK"; at most 17 characters. Empty when the name is too
// short to have an extension.
std::string backup_name(const char *name);
#else
// Reads the file named by filename in the current directory. A file that
// cannot be opened leaves graphics, prints "...Filename Error!" and ends the
// program with status 1.
void load_data_file();
// Writes the store to that name in the current directory: 1 if written, 0
// (without a message, the old file kept) if not.
std::int16_t save_data_file(const char *name);
#endif

// The reader on bytes already in memory (the file's whole contents as it is
// on disk, CR LF line ends): fills suppletter, slots 0 up and filecount
// exactly as the file readers do. Returns the number of records read.
int read_data_bytes(const char *bytes, std::size_t size);
// The file's contents as the writers write them, from suppletter and the
// present records of slots 0 to filecount.
std::string data_file_bytes();
// Appends the thirteen lines of one slot's record as a data file holds them
// (whatever its type text: the caller decides which records to write).
void put_record_lines(std::string &out, int slot);

// The collection data file: the type letter line, then thirteen lines per
// present record, every line ending in CR LF. Read into and written from the
// record store. This is what both programs share; each program's reader and
// writer, with the names it keeps, is in its own header: hoardix works in
// the data directory (collection/hoardix_data_file.h), arrange in the current
// directory (collection/arrange_data_file.h).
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
// The store comes from no file: every existing file is another one.
void forget_read_file();

// The open collection's type letter as a one-character string (line 1).
extern char suppletter[4];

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

// ---- The reader and writer that each program's forms build on ----------------
// Reads suppletter, then records into slots 0 up until the text ends or
// MAX_RECORDS_READ were read; sets filecount. Returns the records read.
int read_data_text(DosText &in);

// The programs' reader and writer in the current directory. The reader
// fills the store from the named file (its bytes stay in file) and
// remembers it as the file read; false when it cannot be read. The writer
// writes the store; of_store: the file written is now the one the store
// comes from.
bool read_data_file_here(const char *name, FileBytes &file);
std::int16_t write_data_file_here(const char *name, bool of_store);
ReplaceRisk replace_risk_here(const char *name);

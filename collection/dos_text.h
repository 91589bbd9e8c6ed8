// Reading and writing DOS text files the way the old buffered text streams
// did: a file is read whole, CR LF counts as one newline, and the line and
// number reads behave like fgets, " %d " and " %f " of the C library (in
// the C locale), so line lengths and whitespace skipping come out the same.
// Bytes of any value are taken; nothing here ever reads past the text or
// writes past a buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "collection/file_stamp.h"

// The text of one file and the reading position in it.
struct DosText {
    std::string text; // contents with every CR LF turned into "\n"
    std::size_t pos = 0;
    bool eof = false; // a read went past the end (as feof)
    bool cut = false; // the file went on beyond DOS_TEXT_MOST_BYTES
};

// The most bytes taken from one file. Every text file of the system is far
// smaller; a larger one reads as if it ended there, so no file can exhaust
// the memory.
constexpr std::size_t DOS_TEXT_MOST_BYTES = 64u << 20;

// A file's bytes as they are on disk, at most DOS_TEXT_MOST_BYTES of them,
// and its stamp when it was read.
struct FileBytes {
    std::string bytes;
    FileStamp stamp;
    bool cut = false; // the file holds more than was read
};

// Reads the named file of the current directory, whose name is matched
// without regard to case (a name with a "/" is a path). Only a regular file
// is read: anything else counts as missing. False when it cannot be opened
// or read.
bool read_file_bytes(const char *name, FileBytes &out);
// The same, as text.
bool dos_text_open(const char *name, DosText &in);
// Takes a file's contents already in memory.
void dos_text_from_bytes(const char *bytes, std::size_t size, DosText &in);

// As fgets(buf, size, ...): reads at most size - 1 characters, stopping
// after a newline, which is kept; buf is always terminated. False, with buf
// untouched, when no character was left. A NUL byte is stored like any other.
bool dos_text_gets(DosText &in, char *buf, int size);
// As fgets followed by cutting at the first newline.
bool dos_text_line(DosText &in, char *buf, int size);
// As dos_text_line, but a line of exactly size - 1 characters is read whole:
// the line end right after them goes with them instead of being read as an
// empty line next. So every line short enough for the field reads back as
// it was written; only a longer one is split.
bool dos_text_field(DosText &in, char *buf, int size);
// As fscanf(" %d "): skips whitespace, reads a decimal integer (kept modulo
// 2^16 like the old 16-bit int), skips the whitespace after it. False, with
// out untouched, when no number is there; the position then stays at the
// character that is not a number.
bool dos_text_int(DosText &in, std::int16_t &out);
// As fscanf(" %f "): a decimal number with an optional fraction and
// exponent. Values beyond the float range are held at the largest float.
bool dos_text_float(DosText &in, float &out);
// As fscanf("%s") but bounded: skips whitespace and reads one word, of which
// at most size - 1 characters are kept (the rest of the word is consumed).
bool dos_text_word(DosText &in, char *buf, int size);

// Appends text and a CR LF line end.
void dos_put_line(std::string &out, const char *text);
// Appends bytes laid out by a printf format (no line-end translation).
void dos_printf(std::string &out, const char *format, ...) __attribute__((format(printf, 2, 3)));

#include "collection/arrange_support_files.h"
#include "collection/support_files.h"
#include "platform/file_names.h"

#include "collection/dos_text.h"
#include "collection/safe_write.h"
#include "platform/graphics.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace arrange {

char letterlist[LETTERLIST_SIZE] = {};
char newletter = 0;
char dbtype[DTYPE_SIZE] = {};

void getsuppletters() {
    DosText in;
    if (!dos_text_open("SUPPORT.000", in))
        fatal_exit(1, "SUPPORT.000 File is Missing. Cannot read..\n");
    read_letter_line(in.text.data(), in.text.size(), letterlist);
}

void writesuppletters() {
    std::string out(letterlist, strnlen(letterlist, LETTERLIST_SIZE));
    out += "\r\n";
    if (safe_write_file("SUPPORT.000", out) != 1)
        fatal_exit(1, "SUPPORT.000 File is Missing. Cannot Write..\n");
}

void AssignNewLetter() {
    const char letter = first_free_letter(letterlist);
    if (letter == 0)
        fatal_exit(2, "You already have the Maximum number of Collection Types\n"
                      "allowable for this directory or disk. Please make a new\n"
                      "directory for Hoardix! and copy the distribution disk\n"
                      "contents into it. (You may alternately run INSTALL to a new\n"
                      "subdirectory to do this.) You will then have 26 more types\n"
                      "to work with.\n");
    newletter = letter;
}

void append_newletter() {
    put_letter_at_end(letterlist, newletter);
}

} // namespace arrange

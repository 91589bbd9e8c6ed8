/*
 * Holds the type letters between SUPPORT.000 and the changes made to them: a read fills
 * letterlist, a free letter is picked into newletter and appended, and a write saves the line.
 */
#include "collection/arrange_support_files.h"
#include "collection/support_files.h"

#include "collection/dos_text.h"
#include "collection/safe_write.h"

#include <cstring>
#include <string>

namespace arrange {

char letterlist[LETTERLIST_SIZE] = {};
char newletter = 0;
char dbtype[DTYPE_SIZE] = {};

std::int16_t read_type_list() {
    DosText in;
    if (!dos_text_open("SUPPORT.000", in))
        return 0;
    read_letter_line(in.text.data(), in.text.size(), letterlist);
    return 1;
}

std::int16_t write_type_list() {
    // The length is bounded because a list filling all 30 bytes would have no NUL.
    std::string out(letterlist, strnlen(letterlist, LETTERLIST_SIZE));
    out += "\r\n";
    return safe_write_file("SUPPORT.000", out) == 1 ? 1 : 0;
}

std::int16_t pick_new_letter() {
    const char letter = first_free_letter(letterlist);
    if (letter == 0)
        return 0;
    newletter = letter;
    return 1;
}

void append_newletter() {
    put_letter_at_end(letterlist, newletter);
}

} // namespace arrange

/*
 * Opens support files by plain name, tells missing files from unreadable ones, and trims lines to
 * fit their rows.
 */
#include "arrange/text_lines.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "collection/data_file.h"
#include "collection/text_copy.h"
#include "platform/dos.h"
#include "platform/platform.h"

namespace arrange {

void keep_text(char *dest, int size, const char *text, int keep) {
    if (size <= 0 || keep < 0)
        return;
    // The shorter limit wins: with keep 22, "Year\r\n" gives 4 characters.
    copy_text(dest, static_cast<std::size_t>(size), text,
              std::min(std::strcspn(text, "\r\n"), static_cast<std::size_t>(keep)));
}

bool open_text_file(const char *name, DosText &in) {
    return dos_plain_name(name) && dos_text_open(name, in);
}

void open_field_file(char (&name)[16], DosText &in) {
    std::snprintf(name, sizeof name, "FIELDS.00%c", suppletter[0]);
    if (!open_text_file(name, in))
        fatal_exit(1, "Error reading support file " + std::string(name) + "\n");
}

bool no_such_file(const char *name) {
    if (!dos_plain_name(name))
        return false;
    struct stat st {};
    // lstat does not follow links, so a dangling link counts as present; with any error but
    // ENOENT, EditExistingSuppList ends instead of starting a default list.
    return ::lstat(dos_resolve(name).c_str(), &st) != 0 && errno == ENOENT;
}

} // namespace arrange

#include "arrange/text_lines.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "collection/data_file.h"
#include "platform/dos.h"

void keep_text(char *dest, int size, const char *text, int keep) {
    if (size <= 0)
        return;
    int n = static_cast<int>(std::strcspn(text, "\r\n"));
    if (n > keep)
        n = keep;
    if (n > size - 1)
        n = size - 1;
    std::memcpy(dest, text, static_cast<std::size_t>(n));
    dest[n] = '\0';
}

void set_text(char *dest, int size, const char *text) {
    if (size <= 0)
        return;
    const std::size_t n = strnlen(text, static_cast<std::size_t>(size - 1));
    std::memmove(dest, text, n);
    dest[n] = '\0';
}

bool open_text_file(const char *name, DosText &in) {
    return plain_file_name(name) && dos_text_open(name, in);
}

bool no_such_file(const char *name) {
    if (!plain_file_name(name))
        return false;
    struct stat st {};
    return ::lstat(dos_resolve(name).c_str(), &st) != 0 && errno == ENOENT;
}

/*
 * Cuts a text to the smaller of limit and size - 1 characters, then terminates it.
 */
#include "collection/text_copy.h"

#include <cstring>

void copy_text(char *out, std::size_t size, const char *text, std::size_t limit) {
    // Without this, size - 1 would wrap round to a huge bound.
    if (size == 0)
        return;
    const std::size_t n = strnlen(text, limit < size - 1 ? limit : size - 1);
    std::memmove(out, text, n);
    out[n] = '\0';
}

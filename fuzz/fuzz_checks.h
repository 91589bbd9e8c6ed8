// What every reader must leave behind whatever the bytes: texts that end
// inside their buffers and counts inside their ranges.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>

inline void must(bool condition) {
    if (!condition)
        std::abort();
}

inline void must_end_inside(const char *text, std::size_t size) {
    must(std::memchr(text, '\0', size) != nullptr);
}

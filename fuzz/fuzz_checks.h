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

// Every row of a table of texts ends inside its row and holds at most most
// characters.
template <std::size_t Rows, std::size_t Size>
inline void must_hold_rows(const char (&rows)[Rows][Size], std::size_t most) {
    for (const auto &row : rows) {
        must_end_inside(row, Size);
        must(std::strlen(row) <= most);
    }
}

// The first count rows of two tables hold the same texts.
template <std::size_t Rows, std::size_t Size, std::size_t Rows2>
inline void must_match_rows(const char (&a)[Rows][Size], const char (&b)[Rows2][Size], int count) {
    for (int k = 0; k < count; ++k)
        must(std::strcmp(a[k], b[k]) == 0);
}

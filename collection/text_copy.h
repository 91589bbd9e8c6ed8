// The bounded copy of a text into a fixed buffer, for every folder above the
// platform.
#pragma once

#include <cstddef>
#include <cstdint>

// Copies at most limit characters of text (fewer when it ends sooner) into
// out, cut to fit its size bytes and always terminated; nothing is written
// when size is 0. text may overlap out.
void copy_text(char *out, std::size_t size, const char *text, std::size_t limit = SIZE_MAX);

// Code page 850 and UTF-8 for the spreadsheet table, through the code page's
// own conversion.
#include "utils/hoardix_csv_spreadsheet.h"

#include <cstdio>

std::string cp850_to_utf8(const std::string &text) {
    return cp850::to_utf8(text);
}

Cp850Result utf8_to_cp850(const std::string &text, std::string &out, char32_t &letter) {
    return cp850::text_from_utf8(text, out, letter);
}

std::string folded_cp850(const std::string &text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    std::string out = text.substr(first, last - first + 1);
    for (char &c : out)
        c = static_cast<char>(cp850::lower(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// The UTF-8 character at the start of text and in length its bytes; -1
// (length 1) for a byte that starts no well-formed character (a stray
// continuation byte, an overlong form, a surrogate, one past U+10FFFF, a
// cut sequence).
long utf8_character(std::string_view text, std::size_t &length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    length = 1;
    const unsigned char b = byte(0);
    if (b < 0x80)
        return b;
    std::size_t n = 0;
    long c = 0, least = 0;
    if (b >= 0xC2 && b <= 0xDF)
        n = 2, c = b & 0x1F, least = 0x80;
    else if (b >= 0xE0 && b <= 0xEF)
        n = 3, c = b & 0x0F, least = 0x800;
    else if (b >= 0xF0 && b <= 0xF4)
        n = 4, c = b & 0x07, least = 0x10000;
    else
        return -1;
    if (text.size() < n)
        return -1;
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return -1;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return -1;
    length = n;
    return c;
}

// A character that a terminal takes as a command or that turns the order
// of what follows around.
bool to_escape(long c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string message_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const long c = utf8_character(text.substr(i), length);
        char escape[16];
        if (c < 0 || c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[i]));
            out += escape;
        } else if (to_escape(c)) {
            std::snprintf(escape, sizeof escape, "\\u%04lx", c);
            out += escape;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

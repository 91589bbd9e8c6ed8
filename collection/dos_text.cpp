/*
 * Turns a file's bytes into text with single-character line ends and reads lines, words and
 * numbers from it through one shared position, pos. Opening goes from read_file_bytes to
 * dos_text_from_bytes, which resets the position and the flags; the readers then advance pos and
 * set eof when they run into the end. The two output helpers go the other way and append to a
 * string.
 */
#include "collection/dos_text.h"

#include "collection/safe_write.h"
#include "platform/file_names.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool is_space(char c) {
    // The C locale's isspace: space, tab, newline, vertical tab, form feed, CR.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Skips whitespace; reaching the end counts as a read past it.
void skip_space(DosText &in) {
    while (in.pos < in.text.size() && is_space(in.text[in.pos]))
        ++in.pos;
    // Since the number readers skip white space after the number too, the last number of a text
    // already sets eof, and a loop testing eof stops without starting an empty record.
    if (in.pos >= in.text.size())
        in.eof = true;
}

} // namespace

void dos_text_from_bytes(const char *bytes, std::size_t size, DosText &in) {
    in.text.clear();
    in.text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Only a CR directly before an LF is dropped; a lone CR, or one that is the last byte,
        // stays in the text.
        if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            continue;
        in.text.push_back(bytes[i]);
    }
    in.pos = 0;
    in.eof = false;
    in.cut = false;
}

bool read_file_bytes(const char *name, FileBytes &out) {
    if (name == nullptr || name[0] == '\0')
        return false;
    const std::string path = std::strchr(name, '/') ? std::string(name) : host_resolve(name);
    const int fd = open_whole_file(path.c_str(), out.stamp);
    if (fd < 0)
        return false;
    out.bytes.clear();
    out.cut = false;
    char chunk[8192];
    bool failed = false;
    for (;;) {
        // This cannot wrap below zero, as no read asks for more than the room left.
        const std::size_t room = DOS_TEXT_MOST_BYTES - out.bytes.size();
        // Once the limit is reached, one more byte tells whether the file
        // goes on.
        const ssize_t n = ::read(fd, chunk, room == 0 ? 1 : std::min(room, sizeof chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        if (room == 0) {
            out.cut = true;
            break;
        }
        out.bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // After a failed read, out.bytes still holds the part read so far, so a caller must go by the
    // result.
    return !failed;
}

bool dos_text_open(const char *name, DosText &in) {
    FileBytes file;
    if (!read_file_bytes(name, file))
        return false;
    dos_text_from_bytes(file.bytes.data(), file.bytes.size(), in);
    // Copied after the conversion, because dos_text_from_bytes clears cut.
    in.cut = file.cut;
    return true;
}

bool dos_text_gets(DosText &in, char *buf, int size) {
    if (size <= 0)
        return false;
    if (in.pos >= in.text.size()) {
        in.eof = true;
        return false;
    }
    if (size == 1) {
        buf[0] = '\0';
        return true;
    }
    int n = 0;
    while (n < size - 1) {
        // A last line without a newline sets eof here but is still returned as a line; one ending
        // in a newline leaves eof unset until the next read.
        if (in.pos >= in.text.size()) {
            in.eof = true;
            break;
        }
        const char c = in.text[in.pos++];
        buf[n++] = c;
        if (c == '\n')
            break;
    }
    buf[n] = '\0';
    return true;
}

bool dos_text_line(DosText &in, char *buf, int size) {
    if (!dos_text_gets(in, buf, size))
        return false;
    if (char *nl = std::strchr(buf, '\n'))
        *nl = '\0';
    return true;
}

bool dos_text_field(DosText &in, char *buf, int size) {
    const std::size_t start = in.pos;
    if (!dos_text_gets(in, buf, size))
        return false;
    const std::size_t taken = in.pos - start;
    // With size 6, "ABCDE" fills the buffer and its newline is skipped here, while "ABCDEF" gives
    // "ABCDE" and then "F". The test of the last character taken matters for "ABCD": its newline
    // was already read, and skipping another would swallow an empty line that follows.
    if (size > 1 && taken == static_cast<std::size_t>(size - 1) && in.text[in.pos - 1] != '\n' &&
        in.pos < in.text.size() && in.text[in.pos] == '\n')
        ++in.pos;
    if (char *nl = std::strchr(buf, '\n'))
        *nl = '\0';
    return true;
}

bool dos_text_int(DosText &in, std::int16_t &out) {
    skip_space(in);
    std::size_t p = in.pos;
    const std::string &t = in.text;
    bool negative = false;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) {
        negative = t[p] == '-';
        ++p;
    }
    // Only p has moved over a sign, so for "-x" the position stays at the minus, and a further
    // number read fails at the same place.
    if (p >= t.size() || !is_digit(t[p])) {
        if (p >= t.size())
            in.eof = true;
        return false;
    }
    // A 16-bit accumulator, as the old int was: the value wraps.
    std::uint16_t v = 0;
    while (p < t.size() && is_digit(t[p])) {
        // For example, 40000 comes out as -25536 and 70000 as 4464.
        v = static_cast<std::uint16_t>(v * 10u + static_cast<unsigned>(t[p] - '0'));
        ++p;
    }
    if (negative)
        v = static_cast<std::uint16_t>(0u - v);
    out = static_cast<std::int16_t>(v);
    in.pos = p;
    skip_space(in);
    return true;
}

bool dos_text_float(DosText &in, float &out) {
    skip_space(in);
    const std::string &t = in.text;
    const std::size_t start = in.pos;
    std::size_t p = start;
    if (p < t.size() && (t[p] == '+' || t[p] == '-'))
        ++p;
    // Digits on both sides of the point are counted together, so "5." and ".5" are numbers but "."
    // alone is not.
    std::size_t digits = 0;
    while (p < t.size() && is_digit(t[p]))
        ++p, ++digits;
    if (p < t.size() && t[p] == '.') {
        ++p;
        while (p < t.size() && is_digit(t[p]))
            ++p, ++digits;
    }
    if (digits == 0) {
        if (p >= t.size())
            in.eof = true;
        return false;
    }
    // An exponent counts only when digits follow it.
    if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
        // A separate index looks ahead, so "1e+" gives 1 and leaves the position at the "e".
        std::size_t q = p + 1;
        if (q < t.size() && (t[q] == '+' || t[q] == '-'))
            ++q;
        if (q < t.size() && is_digit(t[q])) {
            while (q < t.size() && is_digit(t[q]))
                ++q;
            p = q;
        }
    }
    // The C library reads the number the scan took, correctly rounded (the
    // programs keep the "C" locale, so the point is the decimal point);
    // beyond a double it gives the infinity of the right sign, or zero, and
    // the float's limit holds it below.
    const std::string token(t, start, p - start);
    double d = std::strtod(token.c_str(), nullptr);
    // Held before the cast, since converting a double outside the float's range is undefined; 1e50
    // becomes FLT_MAX.
    if (d > FLT_MAX)
        d = FLT_MAX;
    if (d < -FLT_MAX)
        d = -FLT_MAX;
    out = static_cast<float>(d);
    in.pos = p;
    skip_space(in);
    return true;
}

bool dos_text_word(DosText &in, char *buf, int size) {
    skip_space(in);
    if (in.pos >= in.text.size() || size <= 0)
        return false;
    int n = 0;
    while (in.pos < in.text.size() && !is_space(in.text[in.pos])) {
        // With size 4, "ABCDEF" is kept as "ABC", yet the position ends up after the F.
        if (n < size - 1)
            buf[n++] = in.text[in.pos];
        ++in.pos;
    }
    // Unlike the number readers, this leaves the white space after the word unread, so eof is set
    // only when the word itself ends the text.
    if (in.pos >= in.text.size())
        in.eof = true;
    buf[n] = '\0';
    return true;
}

void dos_put_line(std::string &out, const char *text) {
    out += text;
    out += "\r\n";
}

void dos_printf(std::string &out, const char *format, ...) {
    char buf[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n < 0)
        return;
    // The length n leaves out the NUL: 511 characters still fit in buf, 512 need the second pass.
    if (static_cast<std::size_t>(n) < sizeof buf) {
        out.append(buf, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    // The first vsnprintf used up args, so the list must be started again.
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    big.resize(static_cast<std::size_t>(n));
    out += big;
}

// How the record editor turns typed text into the numbers it stores.
#include <cctype>
#include <cfloat>
#include <cstdlib>
#include <string>

#include "collection/dos_text.h"
#include "viewedit/view_internal.h"

namespace ve {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

const char *skip_blanks(const char *p) {
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

} // namespace

std::int16_t parse_integer(const char *text) {
    const char *p = skip_blanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // Only the low 16 bits are kept, so the sum may wrap as it goes.
    std::uint16_t n = 0;
    while (digit(*p))
        n = static_cast<std::uint16_t>(n * 10u + static_cast<unsigned>(*p++ - '0'));
    if (negative)
        n = static_cast<std::uint16_t>(0u - n);
    return static_cast<std::int16_t>(n);
}

float parse_amount(const char *text) {
    // Plain decimal notation only (digits, a point, an exponent); the other
    // forms the library reader would take, such as "inf", "nan" or hex, are
    // not numbers to a collector.
    const char *p = skip_blanks(text);
    const char *start = p;
    if (*p == '+' || *p == '-')
        ++p;
    bool digits = false;
    while (digit(*p))
        ++p, digits = true;
    if (*p == '.') {
        ++p;
        while (digit(*p))
            ++p, digits = true;
    }
    if (!digits)
        return 0.0f;
    if (*p == 'e' || *p == 'E') {
        const char *e = p + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (digit(*e)) {
            while (digit(*e))
                ++e;
            p = e;
        }
    }
    const std::string number(start, p);
    const double d = std::strtod(number.c_str(), nullptr);
    // An amount beyond single precision is held at the largest one, so that
    // no infinite value reaches the totals or the data file.
    if (d > FLT_MAX)
        return FLT_MAX;
    if (d < -FLT_MAX)
        return -FLT_MAX;
    // The data file keeps six decimals: the amount is stored as a save and
    // an Open will give it back, so the figures shown never change there.
    std::string written;
    dos_printf(written, " %f ", static_cast<double>(static_cast<float>(d)));
    DosText in;
    dos_text_from_bytes(written.data(), written.size(), in);
    float back = 0.0f;
    dos_text_float(in, back);
    return back;
}

} // namespace ve

// How the record editor turns typed text into the numbers it stores.
#include "collection/number_rules.h"

#include "collection/dos_text.h"

#include <cctype>
#include <cfloat>
#include <cstdlib>
#include <string>

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

const char *skip_blanks(const char *p) {
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

const char *skip_sign(const char *p) {
    return *p == '+' || *p == '-' ? p + 1 : p;
}

} // namespace

std::size_t integer_length(const char *text) {
    const char *p = skip_sign(skip_blanks(text));
    const char *digits = p;
    while (digit(*p))
        ++p;
    return p == digits ? 0 : static_cast<std::size_t>(p - text);
}

std::size_t amount_length(const char *text) {
    // Plain decimal notation only; the other forms the library reader would
    // take, such as "inf", "nan" or hex, are not numbers to a collector.
    const char *p = skip_sign(skip_blanks(text));
    bool digits = false;
    while (digit(*p))
        ++p, digits = true;
    if (*p == '.') {
        ++p;
        while (digit(*p))
            ++p, digits = true;
    }
    if (!digits)
        return 0;
    if (*p == 'e' || *p == 'E') {
        const char *e = skip_sign(p + 1);
        if (digit(*e)) {
            while (digit(*e))
                ++e;
            p = e;
        }
    }
    return static_cast<std::size_t>(p - text);
}

std::int16_t parse_integer(const char *text) {
    const std::size_t length = integer_length(text);
    const char *p = skip_blanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // Only the low 16 bits are kept, so the sum may wrap as it goes.
    std::uint16_t n = 0;
    while (p < text + length)
        n = static_cast<std::uint16_t>(n * 10u + static_cast<unsigned>(*p++ - '0'));
    if (negative)
        n = static_cast<std::uint16_t>(0u - n);
    return static_cast<std::int16_t>(n);
}

float parse_amount(const char *text) {
    const std::size_t length = amount_length(text);
    if (length == 0)
        return 0.0f;
    const std::string number(text, length);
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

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

const char *skip_blanks(const char *p, Blanks blanks) {
    if (blanks == Blanks::spaces_and_tabs) {
        while (*p == ' ' || *p == '\t')
            ++p;
        return p;
    }
    while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

const char *skip_sign(const char *p) {
    return *p == '+' || *p == '-' ? p + 1 : p;
}

} // namespace

std::size_t integer_length(const char *text, Blanks blanks) {
    const char *p = skip_sign(skip_blanks(text, blanks));
    const char *digits = p;
    while (digit(*p))
        ++p;
    return p == digits ? 0 : static_cast<std::size_t>(p - text);
}

std::size_t amount_length(const char *text, Blanks blanks) {
    // Plain decimal notation only; the other forms the library reader would
    // take, such as "inf", "nan" or hex, are not numbers to a collector.
    const char *p = skip_sign(skip_blanks(text, blanks));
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

std::int16_t parse_decimal(const char *text, Blanks blanks, Beyond16 beyond) {
    const std::size_t length = integer_length(text, blanks);
    const char *p = skip_blanks(text, blanks);
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // The low 16 bits, carried modulo 2^16 so that the sum never overflows,
    // and beside them the magnitude, which stops growing once it is past
    // the range.
    std::uint16_t low = 0;
    long magnitude = 0;
    for (; p < text + length; ++p) {
        const unsigned d = static_cast<unsigned>(*p - '0');
        low = static_cast<std::uint16_t>(low * 10u + d);
        if (magnitude < 100000)
            magnitude = magnitude * 10 + static_cast<long>(d);
    }
    if (beyond == Beyond16::held) {
        const long v = negative ? -magnitude : magnitude;
        return static_cast<std::int16_t>(v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v);
    }
    if (negative)
        low = static_cast<std::uint16_t>(0u - low);
    return static_cast<std::int16_t>(low);
}

std::int16_t parse_integer(const char *text) {
    return parse_decimal(text, Blanks::any_space, Beyond16::low_bits);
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

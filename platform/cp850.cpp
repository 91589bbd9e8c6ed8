#include "platform/cp850.h"

#include <iconv.h>

#include <array>
#include <vector>

namespace cp850 {

namespace {

// The letters beyond ASCII that have a capital in the code page, as
// (small, capital) pairs.
constexpr unsigned char kPairs[][2] = {
    {0x87, 0x80}, // ç Ç
    {0x81, 0x9A}, // ü Ü
    {0x82, 0x90}, // é É
    {0x83, 0xB6}, // â Â
    {0x84, 0x8E}, // ä Ä
    {0x85, 0xB7}, // à À
    {0x86, 0x8F}, // å Å
    {0x88, 0xD2}, // ê Ê
    {0x89, 0xD3}, // ë Ë
    {0x8A, 0xD4}, // è È
    {0x8B, 0xD8}, // ï Ï
    {0x8C, 0xD7}, // î Î
    {0x8D, 0xDE}, // ì Ì
    {0x91, 0x92}, // æ Æ
    {0x93, 0xE2}, // ô Ô
    {0x94, 0x99}, // ö Ö
    {0x95, 0xE3}, // ò Ò
    {0x96, 0xEA}, // û Û
    {0x97, 0xEB}, // ù Ù
    {0x9B, 0x9D}, // ø Ø
    {0xA0, 0xB5}, // á Á
    {0xA1, 0xD6}, // í Í
    {0xA2, 0xE0}, // ó Ó
    {0xA3, 0xE9}, // ú Ú
    {0xA4, 0xA5}, // ñ Ñ
    {0xC6, 0xC7}, // ã Ã
    {0xD0, 0xD1}, // ð Ð
    {0xE4, 0xE5}, // õ Õ
    {0xE7, 0xE8}, // þ Þ
    {0xEC, 0xED}, // ý Ý
};

// The capital (to_capital) or the small letter of every character.
constexpr std::array<unsigned char, 256> make_case(bool to_capital) {
    const int from = to_capital ? 'a' : 'A', to = to_capital ? 'A' : 'a';
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<unsigned char>(c >= from && c < from + 26 ? c - from + to : c);
    for (const auto &p : kPairs)
        t[p[to_capital ? 0 : 1]] = p[to_capital ? 1 : 0];
    return t;
}
constexpr std::array<unsigned char, 256> kCapitals = make_case(true);
constexpr std::array<unsigned char, 256> kSmalls = make_case(false);

// Each character of the code page in UTF-8, from iconv at the first use.
// Without the system's table: ASCII, and a question mark for the rest.
struct Utf8 {
    char bytes[4];
    unsigned char size;
};
const std::array<Utf8, 256> &utf8_table() {
    static const std::array<Utf8, 256> table = [] {
        std::array<Utf8, 256> t{};
        // The GNU C library knows the code page by both names; the small C
        // library of the browser build only as CP850.
        iconv_t cd = iconv_open("UTF-8", "IBM850");
        if (cd == reinterpret_cast<iconv_t>(-1))
            cd = iconv_open("UTF-8", "CP850");
        const bool usable = cd != reinterpret_cast<iconv_t>(-1);
        for (int b = 0; b < 256; ++b) {
            Utf8 &u = t[static_cast<std::size_t>(b)];
            char in = static_cast<char>(b);
            char *in_at = &in, *out_at = u.bytes;
            std::size_t in_left = 1, out_left = sizeof u.bytes;
            if (b >= 0x80 && usable &&
                iconv(cd, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1)) {
                u.size = static_cast<unsigned char>(sizeof u.bytes - out_left);
            } else {
                u.bytes[0] = b < 0x80 ? static_cast<char>(b) : '?';
                u.size = 1;
            }
        }
        if (usable)
            iconv_close(cd);
        return t;
    }();
    return table;
}

// Bytes of the UTF-8 character that starts with lead; 0 for a byte that
// cannot start one.
std::size_t sequence_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The character a UTF-8 sequence of n bytes at text encodes; -1 when it is
// no UTF-8 (an overlong form, a surrogate, beyond U+10FFFF).
long code_point(const unsigned char *s, std::size_t n) {
    static constexpr long kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    long c = s[0] & (0xFF >> (n + 1));
    for (std::size_t i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return -1;
        c = (c << 6) | (s[i] & 0x3F);
    }
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return -1;
    return c;
}

// The code page's byte of a character beyond ASCII, from the UTF-8 table; -1
// for one it does not hold.
int byte_of(long c) {
    static const std::array<long, 128> table = [] {
        std::array<long, 128> t{};
        for (int b = 0x80; b < 0x100; ++b) {
            const std::string_view u = utf8_of(static_cast<unsigned char>(b));
            const auto *s = reinterpret_cast<const unsigned char *>(u.data());
            const std::size_t n = sequence_length(s[0]);
            t[static_cast<std::size_t>(b - 0x80)] = n == u.size() ? code_point(s, n) : -1;
        }
        return t;
    }();
    for (int b = 0x80; b < 0x100; ++b)
        if (table[static_cast<std::size_t>(b - 0x80)] == c)
            return b;
    return -1;
}

} // namespace

bool is_text(int c) {
    return (c >= 32 && c <= 126) || (c >= 128 && c <= 255);
}

unsigned char upper(unsigned char c) {
    return kCapitals[c];
}

unsigned char lower(unsigned char c) {
    return kSmalls[c];
}

std::string_view utf8_of(unsigned char c) {
    const Utf8 &u = utf8_table()[c];
    return std::string_view(u.bytes, u.size);
}

int from_utf8(std::string_view text, std::size_t &length) {
    length = text.empty() ? 0 : 1;
    if (text.empty())
        return -1;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return lead;
    const std::size_t n = sequence_length(lead);
    if (n == 0)
        return -1;
    std::size_t whole = 1;
    while (whole < n && whole < text.size() &&
           (static_cast<unsigned char>(text[whole]) & 0xC0) == 0x80)
        ++whole;
    length = whole;
    if (whole < n)
        return -1;
    // A character of the code page has exactly the form of the table; any
    // other sequence (another character, an overlong or surrogate form) is
    // none of them.
    const std::string_view character = text.substr(0, n);
    for (int c = 0x80; c < 0x100; ++c)
        if (utf8_of(static_cast<unsigned char>(c)) == character)
            return c;
    return -1;
}

FromUtf8 text_from_utf8(std::string_view text, std::string &out, char32_t &letter) {
    out.clear();
    letter = 0;
    // The whole text is UTF-8 before any of it is looked up.
    std::vector<long> characters;
    characters.reserve(text.size());
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = s[i] < 0x80 ? 1 : sequence_length(s[i]);
        if (n == 0 || i + n > text.size())
            return FromUtf8::not_utf8;
        const long c = n == 1 ? s[i] : code_point(s + i, n);
        if (c < 0)
            return FromUtf8::not_utf8;
        characters.push_back(c);
        i += n;
    }
    for (const long c : characters) {
        // The tag characters (U+E0000 to U+E007F) mark a language and are
        // no text: they are left out, as the system's converter leaves them.
        if (c >= 0xE0000 && c <= 0xE007F)
            continue;
        const int b = c < 0x80 ? static_cast<int>(c) : byte_of(c);
        if (b < 0) {
            letter = static_cast<char32_t>(c);
            return FromUtf8::no_place;
        }
        out += static_cast<char>(b);
    }
    return FromUtf8::ok;
}

std::string to_utf8(std::string_view text) {
    std::string result;
    result.reserve(text.size() * 2);
    for (const char ch : text)
        result += utf8_of(static_cast<unsigned char>(ch));
    return result;
}

} // namespace cp850

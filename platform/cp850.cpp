#include "platform/cp850.h"

#include <iconv.h>

#include <array>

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

constexpr std::array<unsigned char, 256> make_capitals() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    for (const auto &p : kPairs)
        t[p[0]] = p[1];
    return t;
}
constexpr std::array<unsigned char, 256> kCapitals = make_capitals();

// One converter each way, opened at the first use; (iconv_t)-1 when the
// system cannot convert (characters beyond ASCII are then refused).
iconv_t utf8_to_cp850() {
    static const iconv_t cd = iconv_open("IBM850", "UTF-8");
    return cd;
}
iconv_t cp850_to_utf8() {
    static const iconv_t cd = iconv_open("UTF-8", "IBM850");
    return cd;
}
bool usable(iconv_t cd) {
    return cd != reinterpret_cast<iconv_t>(-1);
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

} // namespace

bool is_text(int c) {
    return (c >= 32 && c <= 126) || (c >= 128 && c <= 255);
}

unsigned char upper(unsigned char c) {
    return kCapitals[c];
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
    if (whole < n || !usable(utf8_to_cp850()))
        return -1;
    char in[4];
    for (std::size_t i = 0; i < n; ++i)
        in[i] = text[i];
    char out[4];
    char *inp = in, *outp = out;
    std::size_t in_left = n, out_left = sizeof out;
    const std::size_t done = iconv(utf8_to_cp850(), &inp, &in_left, &outp, &out_left);
    iconv(utf8_to_cp850(), nullptr, nullptr, nullptr, nullptr);
    if (done == static_cast<std::size_t>(-1) || in_left != 0 || outp != out + 1)
        return -1;
    return static_cast<unsigned char>(out[0]);
}

std::string to_utf8(std::string_view text) {
    std::string result;
    result.reserve(text.size() * 2);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80 || !usable(cp850_to_utf8())) {
            result += c < 0x80 ? ch : '?';
            continue;
        }
        char in[1] = {ch};
        char out[4];
        char *inp = in, *outp = out;
        std::size_t in_left = 1, out_left = sizeof out;
        if (iconv(cp850_to_utf8(), &inp, &in_left, &outp, &out_left) ==
            static_cast<std::size_t>(-1))
            result += '?';
        else
            result.append(out, static_cast<std::size_t>(outp - out));
        iconv(cp850_to_utf8(), nullptr, nullptr, nullptr, nullptr);
    }
    return result;
}

} // namespace cp850

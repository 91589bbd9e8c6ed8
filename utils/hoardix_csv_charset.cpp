// Code page 850 and UTF-8 through iconv.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "utils/hoardix_csv_spreadsheet.h"

namespace {

// One conversion of iconv, opened once for the run.
class Converter {
  public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts the whole text; false at the first sequence that cannot be
    // converted, with at its offset in text (out then holds what came
    // before it).
    bool convert(const std::string &text, std::string &out, std::size_t &at) {
        out.clear();
        at = 0;
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(text.data());
        std::size_t in_left = text.size();
        char buffer[1024];
        while (in_left > 0) {
            char *o = buffer;
            std::size_t o_left = sizeof buffer;
            const std::size_t done = iconv(cd_, &in, &in_left, &o, &o_left);
            out.append(buffer, static_cast<std::size_t>(o - buffer));
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
                at = text.size() - in_left;
                return false;
            }
        }
        return true;
    }

  private:
    iconv_t cd_;
};

Converter &from_cp850() {
    static Converter c("UTF-8", "CP850");
    return c;
}

Converter &to_utf32() {
    static Converter c("UTF-32LE", "UTF-8");
    return c;
}

Converter &utf32_to_cp850() {
    static Converter c("CP850", "UTF-32LE");
    return c;
}

char32_t utf32_at(const std::string &utf32, std::size_t offset) {
    char32_t c = 0;
    for (int b = 3; b >= 0; --b)
        c = (c << 8) | static_cast<unsigned char>(utf32[offset + static_cast<std::size_t>(b)]);
    return c;
}

// The code point of every byte of code page 850.
const std::array<char32_t, 256> &cp850_letters() {
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> t{};
        Converter to32("UTF-32LE", "CP850");
        for (int b = 0; b < 256; ++b) {
            std::string utf32;
            std::size_t at;
            if (to32.convert(std::string(1, static_cast<char>(b)), utf32, at) && utf32.size() == 4)
                t[static_cast<std::size_t>(b)] = utf32_at(utf32, 0);
            else
                t[static_cast<std::size_t>(b)] = static_cast<char32_t>(b);
        }
        return t;
    }();
    return table;
}

// Each byte of code page 850 and the byte of its small letter.
const std::array<unsigned char, 256> &small_letters() {
    static const std::array<unsigned char, 256> table = [] {
        const std::array<char32_t, 256> &letters = cp850_letters();
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            t[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
            const char32_t c = letters[static_cast<std::size_t>(b)];
            const bool capital =
                (c >= U'A' && c <= U'Z') || (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7');
            if (!capital)
                continue;
            for (int s = 0; s < 256; ++s)
                if (letters[static_cast<std::size_t>(s)] == c + 0x20)
                    t[static_cast<std::size_t>(b)] = static_cast<unsigned char>(s);
        }
        return t;
    }();
    return table;
}

} // namespace

std::string cp850_to_utf8(const std::string &text) {
    std::string out;
    std::size_t at;
    // Every byte of code page 850 is a character of its own.
    from_cp850().convert(text, out, at);
    return out;
}

Cp850Result utf8_to_cp850(const std::string &text, std::string &out, char32_t &letter) {
    out.clear();
    letter = 0;
    std::string utf32;
    std::size_t at;
    if (!to_utf32().convert(text, utf32, at))
        return Cp850Result::not_utf8;
    if (!utf32_to_cp850().convert(utf32, out, at)) {
        letter = utf32_at(utf32, at - at % 4);
        return Cp850Result::no_place;
    }
    return Cp850Result::ok;
}

std::string folded_cp850(const std::string &text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    std::string out = text.substr(first, last - first + 1);
    const std::array<unsigned char, 256> &small = small_letters();
    for (char &c : out)
        c = static_cast<char>(small[static_cast<unsigned char>(c)]);
    return out;
}

// The character sets of the spreadsheet table: code page 850 and UTF-8
// through the code page's own conversion, the table's other character sets
// through iconv, texts as cells, and messages made safe for a terminal.
#include "spreadsheet/hoardix_csv_spreadsheet.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace hoardix::spreadsheet {

std::string cp850_to_utf8(const std::string &text) {
    return cp850::to_utf8(text);
}

Cp850Result utf8_to_cp850(const std::string &text, std::string &out, char32_t &letter) {
    return cp850::text_from_utf8(text, out, letter);
}

std::string utf8_letter(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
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
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

// ---- Texts as cells ---------------------------------------------------------------

namespace {

// The characters after which a leading apostrophe is the mark of a text.
bool marked_after_apostrophe(char c) {
    return c != '\0' && std::strchr("=+-@'\t\r", c) != nullptr;
}

} // namespace

std::string cell_from_cp850(const std::string &text, bool mark) {
    std::string out;
    out.reserve(text.size() * 2 + 1);
    if (mark && !text.empty() && marked_after_apostrophe(text[0]))
        out += '\'';
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20)
            out += utf8_letter(PICTURE_FIRST + b);
        else if (b == 0x7F)
            out += utf8_letter(PICTURE_DELETE);
        else
            out += cp850::utf8_of(b);
    }
    return out;
}

Cp850Result cell_to_cp850(const std::string &cell, std::string &out, char32_t &letter, bool mark) {
    out.clear();
    letter = 0;
    // The pictures are three bytes E2 90 80 to E2 90 9F, and E2 90 A1; the
    // text between them goes through the code page's conversion.
    std::string piece;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= cell.size();) {
        const bool end = i == cell.size();
        const bool picture = !end && i + 2 < cell.size() && cell[i] == '\xE2' &&
                             cell[i + 1] == '\x90' &&
                             ((static_cast<unsigned char>(cell[i + 2]) >= 0x80 &&
                               static_cast<unsigned char>(cell[i + 2]) <= 0x9F) ||
                              cell[i + 2] == '\xA1');
        if (!end && !picture) {
            ++i;
            continue;
        }
        const Cp850Result r = cp850::text_from_utf8(cell.substr(from, i - from), piece, letter);
        out += piece;
        if (r != Cp850Result::ok)
            return r;
        if (end)
            break;
        const auto third = static_cast<unsigned char>(cell[i + 2]);
        const int b = third == 0xA1 ? 0x7F : third - 0x80;
        if (b == 0 || b == '\n') {
            letter = PICTURE_FIRST + static_cast<char32_t>(b);
            return Cp850Result::no_place;
        }
        out += static_cast<char>(b);
        i += 3;
        from = i;
    }
    if (mark && out.size() >= 2 && out[0] == '\'' && marked_after_apostrophe(out[1]))
        out.erase(0, 1);
    return Cp850Result::ok;
}

// ---- The dialect of a table -------------------------------------------------------

namespace {

struct EncodingName {
    const char *name;
    TableEncoding encoding;
};
constexpr EncodingName kEncodingNames[] = {
    {"utf-8", TableEncoding::utf8},         {"utf8", TableEncoding::utf8},
    {"utf-16", TableEncoding::utf16le},     {"utf-16le", TableEncoding::utf16le},
    {"utf-16be", TableEncoding::utf16be},   {"windows-1252", TableEncoding::windows1252},
    {"cp1252", TableEncoding::windows1252}, {"latin-1", TableEncoding::latin1},
    {"latin1", TableEncoding::latin1},      {"iso-8859-1", TableEncoding::latin1},
};

// Each encoding's name for iconv and the name a message gives it.
struct EncodingNames {
    const char *iconv;
    const char *shown;
};
EncodingNames names_of(TableEncoding encoding) {
    switch (encoding) {
    case TableEncoding::detect:
    case TableEncoding::utf8:
        return {"UTF-8", "UTF-8"};
    case TableEncoding::utf16le:
        return {"UTF-16LE", "UTF-16LE"};
    case TableEncoding::utf16be:
        return {"UTF-16BE", "UTF-16BE"};
    case TableEncoding::windows1252:
        return {"WINDOWS-1252", "Windows-1252"};
    case TableEncoding::latin1:
        return {"ISO-8859-1", "Latin-1"};
    }
    return {"UTF-8", "UTF-8"};
}

// The name iconv knows the encoding by.
const char *iconv_name(TableEncoding encoding) {
    return names_of(encoding).iconv;
}

// Converts in from one character set into another with iconv. False when a
// byte sequence of in is not of from or has no place in to; at is then
// where in it stands, and out holds what came before it.
bool convert(const char *to, const char *from, std::string_view in, std::string &out,
             std::size_t &at) {
    out.clear();
    at = 0;
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
    // iconv takes a pointer to non-constant bytes but does not write them.
    char *in_at = const_cast<char *>(in.data());
    std::size_t in_left = in.size();
    char buffer[4096];
    for (;;) {
        char *out_at = buffer;
        std::size_t out_left = sizeof buffer;
        const std::size_t r = in_left == 0 ? iconv(cd, nullptr, nullptr, &out_at, &out_left)
                                           : iconv(cd, &in_at, &in_left, &out_at, &out_left);
        out.append(buffer, static_cast<std::size_t>(out_at - buffer));
        if (r != static_cast<std::size_t>(-1) && in_left == 0)
            return true;
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            at = in.size() - in_left;
            return false;
        }
    }
}

// The line (1 = the first) on which the text before offset ends.
int line_at(std::string_view before) {
    int line = 1;
    for (const char c : before)
        line += c == '\n' ? 1 : 0;
    return line;
}

// The offset of the first byte of text that is not UTF-8, or npos; many
// tells whether text holds a character beyond ASCII.
std::size_t first_not_utf8(std::string_view text, bool &many) {
    many = false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const long c = utf8_character(text.substr(i), length);
        if (c < 0)
            return i;
        many = many || c >= 0x80;
        i += length;
    }
    return std::string::npos;
}

bool starts_with(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// Drops the byte-order marks (U+FEFF) inside a UTF-8 text: some programs
// write one at the start of each piece they convert, and it is no letter.
void without_marks(std::string &utf8) {
    for (std::size_t at = utf8.find("\xEF\xBB\xBF"); at != std::string::npos;
         at = utf8.find("\xEF\xBB\xBF", at))
        utf8.erase(at, 3);
}

std::string hex_byte(unsigned char b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

} // namespace

bool encoding_named(std::string_view name, TableEncoding &encoding) {
    std::string folded(name);
    for (char &c : folded)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const EncodingName &e : kEncodingNames)
        if (folded == e.name) {
            encoding = e.encoding;
            return true;
        }
    return false;
}

const char *encoding_name(TableEncoding encoding) {
    return names_of(encoding).shown;
}

bool table_text_in_utf8(const std::string &bytes, TableEncoding encoding, std::string &utf8,
                        std::vector<TableNote> &problems, std::vector<TableNote> &notes) {
    // Before the table is read its rows are not known: a problem tells its
    // line.
    const auto problem = [&](int line, const std::string &text) {
        problems.push_back({0, 0, {}, "line " + std::to_string(line) + ": " + text});
    };
    std::string_view text(bytes);
    if (encoding == TableEncoding::detect) {
        bool many = false;
        const std::size_t bad = first_not_utf8(text, many);
        if (starts_with(text, "\xFF\xFE")) {
            encoding = TableEncoding::utf16le;
        } else if (starts_with(text, "\xFE\xFF")) {
            encoding = TableEncoding::utf16be;
        } else if (bad == std::string::npos) {
            encoding = TableEncoding::utf8;
            if (text.find('\0') != std::string_view::npos) {
                problem(line_at(text.substr(0, text.find('\0'))),
                        "the table holds zero bytes, as UTF-16 without a byte-order mark "
                        "does: give --encoding utf-16le or utf-16be");
                return false;
            }
        } else if (many) {
            // Some characters are UTF-8 and some bytes are not: no one
            // reading gives every letter right.
            problem(line_at(text.substr(0, bad)),
                    "the byte " + hex_byte(static_cast<unsigned char>(text[bad])) +
                        " is not UTF-8, but letters before it are: the table mixes two "
                        "character sets (save it again as UTF-8, or give --encoding)");
            return false;
        } else {
            encoding = TableEncoding::windows1252;
            notes.push_back({0,
                             0,
                             {},
                             "the table is not UTF-8 (the byte " +
                                 hex_byte(static_cast<unsigned char>(text[bad])) + " on line " +
                                 std::to_string(line_at(text.substr(0, bad))) +
                                 "): read as Windows-1252 (give --encoding latin-1 or "
                                 "another if it is not)"});
        }
    }
    switch (encoding) {
    case TableEncoding::utf8:
    case TableEncoding::detect:
        // Each cell is checked for UTF-8 where its row and column are known.
        if (starts_with(text, "\xEF\xBB\xBF"))
            text.remove_prefix(3);
        utf8.assign(text);
        without_marks(utf8);
        return true;
    case TableEncoding::utf16le:
        if (starts_with(text, "\xFF\xFE"))
            text.remove_prefix(2);
        break;
    case TableEncoding::utf16be:
        if (starts_with(text, "\xFE\xFF"))
            text.remove_prefix(2);
        break;
    case TableEncoding::windows1252:
    case TableEncoding::latin1:
        break;
    }
    std::size_t at = 0;
    if (convert("UTF-8", iconv_name(encoding), text, utf8, at)) {
        without_marks(utf8);
        return true;
    }
    const bool sixteen = encoding == TableEncoding::utf16le || encoding == TableEncoding::utf16be;
    problem(line_at(utf8), sixteen ? std::string("the bytes are not ") + encoding_name(encoding) +
                                         " (a character cut short or half of a surrogate pair)"
                                   : "the byte " + hex_byte(static_cast<unsigned char>(text[at])) +
                                         " stands for no character of " + encoding_name(encoding));
    return false;
}

bool utf8_in_encoding(const std::string &utf8, TableEncoding encoding, bool mark, std::string &out,
                      char32_t &letter) {
    letter = 0;
    if (encoding == TableEncoding::detect || encoding == TableEncoding::utf8) {
        out = utf8;
        return true;
    }
    std::size_t at = 0;
    if (!convert(iconv_name(encoding), "UTF-8", utf8, out, at)) {
        std::size_t length = 1;
        const long c = utf8_character(std::string_view(utf8).substr(at), length);
        letter = static_cast<char32_t>(c < 0 ? 0xFFFD : c);
        return false;
    }
    if (mark && encoding == TableEncoding::utf16le)
        out.insert(0, "\xFF\xFE");
    if (mark && encoding == TableEncoding::utf16be)
        out.insert(0, "\xFE\xFF");
    return true;
}

} // namespace hoardix::spreadsheet

// Code page 850 and UTF-8 for the spreadsheet table, through the code page's
// own conversion.
#include "spreadsheet/hoardix_csv_spreadsheet.h"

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

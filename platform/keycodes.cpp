/*
 * Turns characters and script key names into 16-bit key codes by lookup in fixed tables. from_char
 * takes the five keys with named constants first and searches the keyboard rows for other ASCII
 * characters; from_name tries a name list, then computes the function keys. Both give 0 for input
 * they cannot map and keep no state between calls.
 */
#include "platform/keycodes.h"

#include "platform/file_names.h"

namespace keycode {

namespace {

// Scan codes of the main block of a US keyboard, by character; shifted and
// unshifted characters of a key share its scan code.
std::uint8_t scan_of(unsigned char c) {
    static const char *const rows[] = {
        "1234567890-=", "qwertyuiop[]", "asdfghjkl;'`",  "\\zxcvbnm,./",
        "!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?",
    };
    // Scan code of each row's first key, parallel to rows; a character's position is added, so 's'
    // (row 2, position 1) gives 0x1E + 1 = 0x1F, and 'S' in row 6 the same.
    static const std::uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B, 0x02, 0x10, 0x1E, 0x2B};
    for (int r = 0; r < 8; ++r)
        for (int i = 0; rows[r][i] != '\0'; ++i)
            if (static_cast<unsigned char>(rows[r][i]) == c)
                return static_cast<std::uint8_t>(first[r] + i);
    return 0;
}

} // namespace

std::uint16_t from_char(unsigned char c) {
    switch (c) {
    case ' ':
        return Space;
    case '\t':
        return Tab;
    case '\r':
        return Enter;
    case 8:
        return Backspace;
    case 27:
        return Esc;
    default:
        break;
    }
    if (c >= 128)
        return c;
    std::uint8_t scan = scan_of(c);
    if (scan == 0)
        return 0;
    return static_cast<std::uint16_t>(scan << 8 | c);
}

std::uint16_t from_name(std::string_view name) {
    struct Named {
        const char *name;
        std::uint16_t code;
    };
    static const Named names[] = {
        {"Enter", Enter}, {"Esc", Esc},     {"Backspace", Backspace},
        {"Tab", Tab},     {"Space", Space}, {"Up", Up},
        {"Down", Down},   {"Left", Left},   {"Right", Right},
        {"Home", Home},   {"End", End},     {"PgUp", PgUp},
        {"PgDn", PgDn},   {"Ins", Ins},     {"Del", Del},
    };
    for (const Named &n : names)
        if (dos_same_name(name, n.name))
            return n.code;
    // Function keys have consecutive scan codes: F5 is 0x3B00 + (4 << 8) = 0x3F00. F0, F01 and F11
    // fall through to 0.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        std::string_view num = name.substr(1);
        if (num == "10")
            return static_cast<std::uint16_t>(F1 + (9 << 8));
        if (num.size() == 1 && num[0] >= '1' && num[0] <= '9')
            return static_cast<std::uint16_t>(F1 + ((num[0] - '1') << 8));
    }
    return 0;
}

} // namespace keycode

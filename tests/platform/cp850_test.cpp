// Code page 850: UTF-8 text of the desktop turned into the characters the
// screen font draws and the files hold, the characters a text entry takes,
// and the capitals the search compares.
#include "platform/cp850.h"
#include "platform/keycodes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <string>

namespace {

TEST(CodePage850, UTF8CharactersBecomeTheirCodePageCharacters) {
    struct Case {
        const char *utf8;
        int byte;
        std::size_t length;
    };
    const Case cases[] = {
        {"a", 'a', 1},
        {" ", ' ', 1},
        {"~", '~', 1},
        {"\xC3\xA9", 0x82, 2},     // é
        {"\xC3\xA8", 0x8A, 2},     // è
        {"\xC3\xA0", 0x85, 2},     // à
        {"\xC3\xA7", 0x87, 2},     // ç
        {"\xC3\xBC", 0x81, 2},     // ü
        {"\xC3\xB6", 0x94, 2},     // ö
        {"\xC3\xA4", 0x84, 2},     // ä
        {"\xC3\x9F", 0xE1, 2},     // ß
        {"\xC3\xB1", 0xA4, 2},     // ñ
        {"\xC3\xB8", 0x9B, 2},     // ø
        {"\xC3\xA5", 0x86, 2},     // å
        {"\xC3\xA6", 0x91, 2},     // æ
        {"\xC2\xA3", 0x9C, 2},     // £
        {"\xC3\x9C", 0x9A, 2},     // Ü
        {"\xC3\x89", 0x90, 2},     // É
        {"\xC3\x87", 0x80, 2},     // Ç
        {"\xC2\xBD", 0xAB, 2},     // ½
        {"\xC2\xA0", 0xFF, 2},     // no-break space
        {"\xE2\x94\x80", 0xC4, 3}, // a line-drawing piece
        {"\xC3\xA9tude", 0x82, 2}, // only the first character is taken
        // Characters the code page does not hold.
        {"\xE2\x82\xAC", -1, 3},     // the euro sign
        {"\xC5\x91", -1, 2},         // o with double acute
        {"\xD0\x96", -1, 2},         // a Cyrillic letter
        {"\xF0\x9F\x98\x80", -1, 4}, // an emoji
        // Bytes that are not UTF-8: the first is skipped.
        {"\xC3", -1, 1},         // cut short
        {"\xC3(", -1, 1},        // no continuation byte
        {"\xE2\x82", -1, 2},     // cut short after two bytes
        {"\xC0\xA9", -1, 1},     // an overlong form
        {"\xA9", -1, 1},         // a continuation byte alone
        {"\xFF", -1, 1},         // never in UTF-8
        {"\xED\xA0\x80", -1, 3}, // a surrogate half
    };
    for (const Case &c : cases) {
        std::size_t length = 99;
        EXPECT_EQ(cp850::from_utf8(c.utf8, length), c.byte) << c.utf8;
        EXPECT_EQ(length, c.length) << c.utf8;
    }
    std::size_t length = 99;
    EXPECT_EQ(cp850::from_utf8("", length), -1);
    EXPECT_EQ(length, 0u);
}

TEST(CodePage850, EveryCharacterBeyondAsciiHasItsUTF8FormAndBack) {
    EXPECT_EQ(cp850::to_utf8("M\x81nze Fran\x87"
                             "aise"),
              "M\xC3\xBCnze Fran\xC3\xA7"
              "aise");
    for (int c = 128; c < 256; ++c) {
        const std::string utf8 = cp850::to_utf8(std::string(1, static_cast<char>(c)));
        std::size_t length = 0;
        EXPECT_EQ(cp850::from_utf8(utf8, length), c) << c;
        EXPECT_EQ(length, utf8.size()) << c;
        EXPECT_GE(utf8.size(), 2u) << c;
    }
}

TEST(CodePage850, TextEntriesTakePrintableAsciiAndEveryCharacterBeyond) {
    for (int c = -1; c < 300; ++c) {
        const bool text = (c >= 32 && c <= 126) || (c >= 128 && c <= 255);
        EXPECT_EQ(cp850::is_text(c), text) << c;
    }
}

TEST(CodePage850, CapitalsOfTheLetters) {
    // ASCII as always: a to z, nothing else.
    for (int c = 0; c < 128; ++c)
        EXPECT_EQ(cp850::upper(static_cast<unsigned char>(c)), c >= 'a' && c <= 'z' ? c - 32 : c)
            << c;
    struct Case {
        unsigned char small, capital;
    };
    const Case cases[] = {
        {0x81, 0x9A}, // ü Ü
        {0x82, 0x90}, // é É
        {0x87, 0x80}, // ç Ç
        {0x84, 0x8E}, // ä Ä
        {0x94, 0x99}, // ö Ö
        {0xA4, 0xA5}, // ñ Ñ
        {0x9B, 0x9D}, // ø Ø
        {0x86, 0x8F}, // å Å
        {0x91, 0x92}, // æ Æ
        {0x8A, 0xD4}, // è È
        {0xE1, 0xE1}, // ß has no capital here
        {0x98, 0x98}, // nor ÿ
        {0x9A, 0x9A}, // a capital stays
        {0x9C, 0x9C}, // £ is no letter
        {0xC4, 0xC4}, // nor a line-drawing piece
    };
    for (const Case &c : cases)
        EXPECT_EQ(cp850::upper(c.small), c.capital) << int{c.small};

    // Against the desktop's own case rules: every letter whose capital the
    // code page holds gets it, and nothing else changes (the dotless i,
    // whose capital is the ASCII I, stays as it is, so that ASCII text
    // compares as it always did).
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    for (int c = 128; c < 256; ++c) {
        const std::string utf8 = cp850::to_utf8(std::string(1, static_cast<char>(c)));
        wchar_t wide = 0;
        ASSERT_GT(std::mbtowc(&wide, utf8.data(), utf8.size()), 0) << c;
        const wint_t up = std::towupper(static_cast<wint_t>(wide));
        int expected = c;
        char buf[8];
        const int n = std::wctomb(buf, static_cast<wchar_t>(up));
        std::size_t length = 0;
        if (up != static_cast<wint_t>(wide) && n > 0 && up >= 128) {
            const int capital =
                cp850::from_utf8(std::string(buf, static_cast<std::size_t>(n)), length);
            if (capital >= 0)
                expected = capital;
        }
        EXPECT_EQ(cp850::upper(static_cast<unsigned char>(c)), expected) << c;
    }
    std::setlocale(LC_CTYPE, "C");
}

TEST(CodePage850, KeyCodesOfCharactersBeyondAsciiHaveNoScanCode) {
    for (int c = 128; c < 256; ++c)
        EXPECT_EQ(keycode::from_char(static_cast<unsigned char>(c)), c) << c;
    EXPECT_EQ(keycode::from_char('a'), 0x1E61);
    EXPECT_EQ(keycode::from_char(127), 0);
    EXPECT_EQ(keycode::from_char(1), 0);
}

} // namespace

// Whole UTF-8 texts into code page 850, and the small letters of the code
// page: the one conversion that the screen, the keyboard and the spreadsheet
// table share.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp850.h"

namespace {

struct TextCase {
    const char *what;
    std::string utf8;
    cp850::FromUtf8 result;
    std::string cp850; // the whole text when ok, what came before the letter otherwise
    char32_t letter;
};

const TextCase kTextCases[] = {
    {"ASCII", "Penny 1909", cp850::FromUtf8::ok, "Penny 1909", 0},
    {"empty", "", cp850::FromUtf8::ok, "", 0},
    {"letters beyond ASCII", "Caf\xC3\xA9 \xC2\xBD M\xC3\xBCnze", cp850::FromUtf8::ok,
     "Caf\x82 \xAB M\x81nze", 0},
    {"line pieces and signs", "\xE2\x95\x94\xC2\xA3\xC2\xA0", cp850::FromUtf8::ok, "\xC9\x9C\xFF",
     0},
    {"control characters", std::string("a\0\r\n\x7f", 5), cp850::FromUtf8::ok,
     std::string("a\0\r\n\x7f", 5), 0},
    {"the euro sign",
     "ab\xE2\x82\xAC"
     "cd",
     cp850::FromUtf8::no_place, "ab", U'\u20AC'},
    {"another alphabet", "\xCE\xB1", cp850::FromUtf8::no_place, "", U'\u03B1'},
    {"a tag character is left out", "a\xF3\xA0\x80\x81z", cp850::FromUtf8::ok, "az", 0},
    {"a cut sequence", "ab\xC3", cp850::FromUtf8::not_utf8, "", 0},
    {"a lone continuation", "\x80", cp850::FromUtf8::not_utf8, "", 0},
    {"a byte that starts nothing", "\xFF", cp850::FromUtf8::not_utf8, "", 0},
    {"an overlong form", "\xC0\xA0", cp850::FromUtf8::not_utf8, "", 0},
    {"an overlong of three bytes", "\xE0\x80\xAF", cp850::FromUtf8::not_utf8, "", 0},
    {"a surrogate", "\xED\xA0\x80", cp850::FromUtf8::not_utf8, "", 0},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", cp850::FromUtf8::not_utf8, "", 0},
    // The whole text is UTF-8 before any of it is looked up.
    {"no place before a fault", "\xE2\x82\xAC\xFF", cp850::FromUtf8::not_utf8, "", 0},
};

} // namespace

TEST(Cp850Text, WholeTextsOfUtf8) {
    for (const TextCase &c : kTextCases) {
        SCOPED_TRACE(c.what);
        std::string out = "old";
        char32_t letter = U'?';
        EXPECT_EQ(cp850::text_from_utf8(c.utf8, out, letter), c.result);
        EXPECT_EQ(letter, c.letter);
        if (c.result != cp850::FromUtf8::not_utf8) {
            EXPECT_EQ(out, c.cp850);
        }
        // What was taken whole reads back as it came, the tag left out.
        if (c.result == cp850::FromUtf8::ok && c.utf8.find("\xF3\xA0") == std::string::npos) {
            EXPECT_EQ(cp850::to_utf8(out), c.utf8);
        }
    }
}

TEST(Cp850Text, SmallLettersUndoCapitals) {
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<unsigned char>(c);
        if (cp850::upper(b) != b) {
            EXPECT_EQ(cp850::lower(cp850::upper(b)), b) << c;
        }
        if (cp850::lower(b) != b) {
            EXPECT_EQ(cp850::upper(cp850::lower(b)), b) << c;
        }
    }
    EXPECT_EQ(cp850::lower('A'), 'a');
    EXPECT_EQ(cp850::lower(0x90), 0x82); // É é
    EXPECT_EQ(cp850::lower(0x9A), 0x81); // Ü ü
    EXPECT_EQ(cp850::lower(0xE1), 0xE1); // ß has no capital
    EXPECT_EQ(cp850::lower('z'), 'z');
}

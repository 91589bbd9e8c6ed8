// Names compared without regard to case: file names, key names and the words
// of an input script all go through the one comparison.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_names.h"

namespace {

struct SameNameCase {
    std::string a;
    std::string b;
    bool same;
};

const SameNameCase kSameNameCases[] = {
    {"COINS.ZDB", "coins.zdb", true},
    {"Coins.Zdb", "cOINS.zDB", true},
    {"COINS.ZDB", "COINS.ZDB", true},
    {"", "", true},
    {"COINS.ZDB", "COINS.ZD", false},
    {"COINS", "COINSX", false},
    {"a", "", false},
    {"PgUp", "pgup", true},
    {"key", "KEY", true},
    {"1_-.", "1_-.", true},
    {"[", "{", false}, // no folding beyond the letters
    {"@", "`", false},
    {"\x82", "\x90", false}, // letters beyond ASCII are not folded in names
    {std::string("a\0b", 3), std::string("A\0B", 3), true},
    {std::string("a\0b", 3), "a", false},
};

} // namespace

TEST(SameName, LettersAToZMatchEitherCaseAndNothingElseIsFolded) {
    for (const SameNameCase &c : kSameNameCases) {
        SCOPED_TRACE(c.a + " ~ " + c.b);
        EXPECT_EQ(dos_same_name(c.a, c.b), c.same);
        EXPECT_EQ(dos_same_name(c.b, c.a), c.same);
    }
}

// The one rule for a plain file name, checked before any file is opened or
// written under a name.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_names.h"

namespace {

struct PlainNameCase {
    std::string name;
    bool plain;
};

const PlainNameCase kPlainNameCases[] = {
    {"COINS.ZDB", true},
    {"coins.zdb", true},
    {"FIELDS.00A", true},
    {"support.00A", true},
    {"SUPPORT.000", true},
    {"mask.dbs", true},
    {".COINS.ZDB.a1B2c3", true}, // the temporary of a save
    {"MY COINS.ZDB", true},
    {"M\x82"
     "DAILLE.ZDB",
     true}, // a letter of the code page
    {"...", true},
    {"", false},
    {".", false},
    {"..", false},
    {"../COINS.ZDB", false},
    {"DATA/COINS.ZDB", false},
    {"DATA\\COINS.ZDB", false},
    {"C:COINS.ZDB", false},
    {"A:", false},
    {"/etc/passwd", false},
    {"CO\tINS.ZDB", false},
    {"COINS.ZDB\n", false},
    {"\x1b[2J.ZDB", false},
    {"\x7f.ZDB", true},
};

} // namespace

TEST(PlainName, NoDriveNoDirectoryNoControlCharacter) {
    for (const PlainNameCase &c : kPlainNameCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dos_plain_name(c.name.c_str()), c.plain);
    }
    EXPECT_FALSE(dos_plain_name(nullptr));
}

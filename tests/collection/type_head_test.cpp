// The head of a field-name file (two fixed lines, then the type name) as
// every reader of such a file takes it.
#include <gtest/gtest.h>

#include <string>

#include "collection/dos_text.h"
#include "collection/support_files.h"

namespace {

struct HeadCase {
    const char *what;
    std::string bytes;
    int piece;
    bool read;
    const char *name;      // after the call ("kept" when not read)
    const char *next_line; // the line that follows, "" at the end
};

const std::string kLine1 = "To Edit Field4 or Condition Press F1\r\n";
const std::string kLine2 = "[ Field 4 ]\r\n";

const HeadCase kHeadCases[] = {
    {"a whole file", kLine1 + kLine2 + "Coins\r\nYear\r\n", 80, true, "Coins", "Year"},
    {"the name ends the file", kLine1 + kLine2 + "Coins", 80, true, "Coins", ""},
    {"no name", kLine1 + kLine2, 80, false, "kept", ""},
    {"empty", "", 60, false, "kept", ""},
    // A fixed line longer than the piece goes on as the next piece: the rest
    // of it is then taken for the second fixed line.
    {"a long first line", std::string(70, 'x') + "\r\n" + kLine2 + "Coins\r\n", 60, true,
     "[ Field 4 ]", "Coins"},
    {"the same line with a wider piece", std::string(70, 'x') + "\r\n" + kLine2 + "Coins\r\n", 80,
     true, "Coins", ""},
    {"a name cut to the buffer", kLine1 + kLine2 + std::string(50, 'n') + "\r\nYear\r\n", 80, true,
     "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", "nnnnnnnnnnn"},
};

} // namespace

TEST(TypeHead, TwoFixedLinesThenTheName) {
    for (const HeadCase &c : kHeadCases) {
        SCOPED_TRACE(c.what);
        DosText in;
        dos_text_from_bytes(c.bytes.data(), c.bytes.size(), in);
        char name[40] = "kept";
        EXPECT_EQ(read_type_head(in, c.piece, name, sizeof name), c.read);
        EXPECT_STREQ(name, c.name);
        char next[80] = "";
        if (!dos_text_line(in, next, sizeof next))
            next[0] = '\0';
        EXPECT_STREQ(next, c.next_line);
    }
}

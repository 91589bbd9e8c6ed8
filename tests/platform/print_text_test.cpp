// A print job as the text that goes to a printer system (CUPS, or the web
// page's print dialog): the printer's bytes of old turned into UTF-8 lines.
#include "platform/print_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char *what;
    std::string bytes; // as the Print menu sends them, in one or more writes
    std::string text;
};

TEST(PrintText, TheBytesOfOldBecomeUtf8Lines) {
    const Case cases[] = {
        {"line feed and carriage return end a line", "one\n\rtwo\n\r", "one\ntwo\n"},
        {"a carriage return alone stays", "over\rprint\n\r", "over\rprint\n"},
        {"a carriage return before the line feed stays", "a\r\nb", "a\r\nb"},
        {"form feeds are page breaks", "page 1\n\r\x0c\n\rpage 2\n\r\x0c",
         "page 1\n\f\npage 2\n\f"},
        {"code page 850 letters", "Z\x81rich \x9c 12\xf8", "Z\xc3\xbcrich \xc2\xa3 12\xc2\xb0"},
        {"two line feeds, then the return", "a\n\n\rb", "a\n\nb"},
    };
    for (const Case &c : cases) {
        plat::PrintText t;
        t.add(reinterpret_cast<const unsigned char *>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(t.text(), c.text) << c.what;
    }
}

TEST(PrintText, ALineEndSplitBetweenWritesIsOneLineEnd) {
    plat::PrintText t;
    const unsigned char first[] = {'a', '\n'}, second[] = {'\r', 'b'};
    t.add(first, sizeof first);
    t.add(second, sizeof second);
    EXPECT_EQ(t.text(), "a\nb");
    t.clear();
    t.add(second, sizeof second);
    EXPECT_EQ(t.text(), "\rb") << "a new job starts without a line feed before it";
}

} // namespace

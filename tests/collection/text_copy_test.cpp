// The bounded copy of a text into a fixed buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "collection/text_copy.h"

namespace {

struct CopyCase {
    const char *text;
    std::size_t size;  // bytes of the buffer
    std::size_t limit; // most characters taken
    const char *expected;
};

const CopyCase kCopyCases[] = {
    {"Penny", 24, SIZE_MAX, "Penny"},
    {"", 24, SIZE_MAX, ""},
    {"Penny", 6, SIZE_MAX, "Penny"}, // exactly fits with its NUL
    {"Penny", 5, SIZE_MAX, "Penn"},  // cut to fit
    {"Penny", 1, SIZE_MAX, ""},
    {"Penny", 24, 3, "Pen"},
    {"Penny", 24, 0, ""},
    {"Penny", 24, 5, "Penny"},
    {"Penny", 24, 9, "Penny"},
    {"Penny", 3, 4, "Pe"}, // the buffer is the tighter bound
    {"Lincoln Wheat Cent 1909 VDB", 24, SIZE_MAX, "Lincoln Wheat Cent 1909"},
    {"\x82t\x82", 24, SIZE_MAX, "\x82t\x82"}, // bytes beyond ASCII as they are
};

} // namespace

TEST(TextCopy, CopiesAtMostTheLimitCutToTheBufferAndTerminated) {
    for (const CopyCase &c : kCopyCases) {
        SCOPED_TRACE(std::string(c.text) + " size " + std::to_string(c.size));
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);
        copy_text(buffer, c.size, c.text, c.limit);
        EXPECT_STREQ(buffer, c.expected);
        // Nothing is written past the buffer's size.
        for (std::size_t i = c.size; i < sizeof buffer; ++i)
            EXPECT_EQ(buffer[i], '#') << i;
    }
}

TEST(TextCopy, ABufferOfNoBytesIsLeftAloneAndOverlapIsAllowed) {
    char none = '#';
    copy_text(&none, 0, "Penny");
    EXPECT_EQ(none, '#');
    char text[16] = "Half Dollar";
    copy_text(text, sizeof text, text + 5);
    EXPECT_STREQ(text, "Dollar");
    char back[16] = "Dime";
    copy_text(back + 2, sizeof back - 2, back);
    EXPECT_STREQ(back, "DiDime");
}

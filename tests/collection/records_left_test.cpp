// A file longer than the store can take is noticed, so that nothing writes
// the first 1999 records back over the whole file unawares.
#include <gtest/gtest.h>

#include <string>

#include "collection/data_file.h"
#include "collection/record_store.h"

namespace {

std::string records(int n, const std::string &tail = "") {
    std::string out = "A\r\n";
    for (int i = 0; i < n; ++i)
        out += "Coin\r\nd\r\nm\r\nl\r\n\r\n 1 \r\n 1 \r\n 1 \r\n 0.000000 \r\n 1 \r\n 0.000000 "
               "\r\n 0.000000 \r\n 0.000000 \r\n";
    return out + tail;
}

} // namespace

TEST(RecordsLeftUnread, OnlyAFileLongerThanTheStoreTakesSetsIt) {
    ASSERT_EQ(allocate_record_store(), 1);
    const struct {
        const char *what;
        std::string bytes;
        bool left;
    } cases[] = {
        {"1999 records", records(1999), false},
        {"1999 records and blank lines", records(1999, "\r\n \r\n\t\r\n"), false},
        {"2000 records", records(2000), true},
        {"1999 records and a line of text", records(1999, "x\r\n"), true},
        {"three records", records(3), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        read_data_bytes(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(records_left_unread, c.left);
        EXPECT_LE(filecount, MAX_RECORDS_READ - 1);
    }
}

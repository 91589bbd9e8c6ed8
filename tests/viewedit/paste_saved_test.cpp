// A pasted record is saved when the user is told it will be: a paste into the
// blank slot after the last record joins the file, as a record typed there
// does, so the question's Yes and Save write what the screen shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "utils/utils_fixture.h"

namespace {

// The records (their thirteen lines each) of a data file, letter line left out.
std::vector<std::string> records_of(const std::string &bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at + 2));
    std::vector<std::string> out;
    for (std::size_t r = 1; r + 13 <= lines.size(); r += 13) {
        std::string rec;
        for (std::size_t i = r; i < r + 13; ++i)
            rec += lines[i];
        out.push_back(rec);
    }
    return out;
}

} // namespace

TEST(PasteSaved, WhatIsPastedIsWhatIsSaved) {
    // After Open the clipboard holds the first record. In the browser Up
    // goes forward: L is the last record, Up once more the blank slot.
    const std::string open = "key Enter\nkey F\nkey O\nkey Enter\nkey V\n";
    const std::string paste = "key C\nkey O\n";
    const std::string quit_yes = "key X\nkey F\nkey Q\nkey y\n";
    const std::string save_quit = "key X\nkey F\nkey S\nkey Q\n";
    const struct {
        const char *what;
        std::string script;
        std::vector<int> records; // the saved file's records, by the fixture's index
    } cases[] = {
        {"into the blank slot, the question's Yes",
         open + "key L\nkey Up\n" + paste + quit_yes,
         {0, 1, 2, 0}},
        {"into the blank slot, Save", open + "key L\nkey Up\n" + paste + save_quit, {0, 1, 2, 0}},
        {"twice into the blank slot",
         open + "key L\nkey Up\n" + paste + "key Up\n" + paste + quit_yes,
         {0, 1, 2, 0, 0}},
        {"over the last record", open + "key L\n" + paste + quit_yes, {0, 1, 0}},
        {"the blank record into the blank slot",
         open + "key L\nkey Up\nkey C\nkey I\n" + paste + "key X\nkey F\nkey S\nkey Q\n",
         {0, 1, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = th::scratch_dir();
        th::copy_fixture("shell/progdir", dir);
        const auto fixture = records_of(th::read_file(dir + "/COINS.ZDB"));
        ASSERT_EQ(fixture.size(), 3u);
        const auto r = th::run_headless(th::hoardix_bin(), dir, c.script);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> expected;
        for (const int i : c.records)
            expected.push_back(fixture[static_cast<std::size_t>(i)]);
        EXPECT_EQ(records_of(th::read_file(dir + "/COINS.ZDB")), expected);
    }
}

// A file gives back at most 1999 records: a paste into the slot after the
// 1999th is refused with a message, and the file keeps its 1999.
TEST(PasteSaved, NoPasteMakesA2000thRecord) {
    const std::string dir = th::scratch_dir();
    th::copy_fixture("shell/progdir", dir);
    const std::string full = th::read_file(dir + "/COINS.ZDB");
    const std::string first = records_of(full)[0];
    std::string bytes = "A\r\n";
    for (int i = 0; i < 1999; ++i)
        bytes += first;
    th::write_file(dir + "/COINS.ZDB", bytes);
    const std::string snap = dir + "-refused.png";
    const auto r = th::run_headless(th::hoardix_bin(), dir,
                                    "key Enter\nkey F\nkey O\nkey Enter\nkey V\nkey L\nkey Up\n"
                                    "key C\nkey O\nsnap " +
                                        snap + "\nkey Enter\nkey X\nkey F\nkey S\nkey Q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), bytes);
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    EXPECT_TRUE(ut::message_shown(s, "A collection holds at most 1999 records"));
}

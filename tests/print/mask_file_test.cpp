// The print mask file: what is read from it, what is written to it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "print/print.h"
#include "support/harness.h"

using namespace hoardix;

namespace {

// Copies the global mask array into a vector, so that one comparison covers all thirteen flags and
// a failure prints them.
std::vector<int> flags() {
    return std::vector<int>(maskdata, maskdata + MASK_FIELDS);
}

// One input for read_mask_bytes: stored is the count it must return, expected the whole array
// afterwards, including the flags the input never reached.
struct ReadCase {
    const char *name;
    std::string bytes;
    int stored;
    std::vector<int> expected;
};

TEST(MaskFile, ReadingTable) {
    const std::vector<ReadCase> cases = {
        {"a saved file",
         th::dos("1\n1\n0\n1\n0\n0\n1\n1\n1\n1\n0\n0\n1\n"),
         13,
         {1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 1}},
        {"empty file: flags stay 0", "", 0, std::vector<int>(13, 0)},
        {"not made of numbers: flags stay 0", "yes\r\nno\r\n", 0, std::vector<int>(13, 0)},
        {"numbers up to the first text that is not one",
         "1 0 1 x 1 1",
         3,
         {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"numbers past the thirteenth are ignored", "1 1 1 1 1 1 1 1 1 1 1 1 1 0 0 7 7", 13,
         std::vector<int>(13, 1)},
        {"any whitespace, any whole number",
         "\t2\n\n-1   5\r\n",
         3,
         {2, -1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a number too long for 16 bits is cut to its low 16 bits",
         "65537",
         1,
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"bytes of any value",
         std::string("1\0\xff\x80 1", 6),
         1,
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Reading changes only the flags it finds numbers for, so values left by the previous case
        // would otherwise show up where zeros are expected.
        std::memset(maskdata, 0, sizeof maskdata);
        // The length is passed separately because one case holds a zero byte, which would end a C
        // string early.
        EXPECT_EQ(read_mask_bytes(c.bytes.data(), c.bytes.size()), c.stored);
        EXPECT_EQ(flags(), c.expected);
    }
}

// Runs a body with a scratch directory current, as the program directory.
class MaskDir : public ::testing::Test {
  protected:
    // The mask functions take no path and work in the current directory. That directory belongs to
    // the whole process, so the old one is kept for TearDown to restore.
    void SetUp() override {
        ASSERT_NE(getcwd(old_, sizeof old_), nullptr);
        dir_ = th::scratch_dir();
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        std::memset(maskdata, 0, sizeof maskdata);
    }
    void TearDown() override { ASSERT_EQ(chdir(old_), 0); }
    std::string dir_;

  private:
    char old_[PATH_MAX] = {};
};

TEST_F(MaskDir, WriteGivesThirteenDosLinesAndReadsBack) {
    const std::vector<int> want = {1, 0, 2, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1};
    for (int i = 0; i < MASK_FIELDS; ++i)
        maskdata[i] = static_cast<std::int16_t>(want[static_cast<std::size_t>(i)]);
    // Flags go out as numbers, not as on or off: the 2 in the third place must survive the round
    // trip.
    write_mask();
    EXPECT_EQ(th::read_file(dir_ + "/mask.dbs"),
              "1\r\n0\r\n2\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n1\r\n1\r\n0\r\n1\r\n");
    // Without this the final comparison would pass on the values still in memory, even if
    // load_mask read nothing.
    std::memset(maskdata, 0, sizeof maskdata);
    load_mask();
    EXPECT_EQ(flags(), want);
}

TEST_F(MaskDir, MissingFileLeavesTheFlagsAt0) {
    load_mask();
    EXPECT_EQ(flags(), std::vector<int>(13, 0));
}

} // namespace

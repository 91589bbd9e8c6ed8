// The files that ship in the ready program directory: help texts in the
// viewer's format, and a complete set of support files for every type.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// The tests read the files straight from the source tree, not from an installed copy. Most pass
// the bytes through dos_lines and then check the line count before they index into the lines,
// while the last one loads the sample collection into the program's own record store and compares
// what it would write with the file.
const std::string kProgDir = std::string(PROJECT_SOURCE_DIR_PATH) + "/share/progdir";

// Splits DOS text into lines; false when a line end is not CR LF or the
// last line has no line end.
bool dos_lines(const std::string &bytes, std::vector<std::string> &lines) {
    lines.clear();
    std::string cur;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r') {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '\n')
                return false;
            lines.push_back(cur);
            cur.clear();
            // Steps over the LF of the pair, which the next turn would otherwise reject as a bare
            // LF.
            ++i;
        } else if (c == '\n') {
            return false;
        } else {
            cur += c;
        }
    }
    // Bytes after the last CR LF are still in cur, so "a\r\nb" gives false with only "a" in lines.
    // Empty input gives true and no lines, so callers check for content themselves.
    return cur.empty();
}

std::string shipped(const std::string &name) {
    return th::read_file(kProgDir + "/" + name);
}

} // namespace

TEST(ShippedFiles, HelpFilesFitTheViewer) {
    for (const char *name : {"MAIN.HLP", "FILEMAIN.HLP", "FILEOPEN.HLP", "VIEWEDIT.HLP",
                             "EDITOR.HLP", "SEARCH.HLP", "PRINT.HLP", "MASK.HLP", "UTILS.HLP"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> lines;
        std::string bytes = shipped(name);
        ASSERT_FALSE(bytes.empty());
        ASSERT_TRUE(dos_lines(bytes, lines)) << "every line must end with CR LF";
        EXPECT_LE(lines.size(), 50u);
        int text_lines = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 57u) << "line " << i + 1;
            // Only printable ASCII passes; a tab (9) fails as well as any byte above 126.
            for (unsigned char c : lines[i])
                EXPECT_TRUE(c >= 32 && c < 127) << "line " << i + 1;
            if (!lines[i].empty())
                ++text_lines;
        }
        EXPECT_GT(text_lines, 5);
    }
}

TEST(ShippedFiles, EveryTypeHasItsFieldNamesAndPickList) {
    std::vector<std::string> lines;
    ASSERT_TRUE(dos_lines(shipped("SUPPORT.000"), lines));
    ASSERT_EQ(lines.size(), 1u);
    // A copy, because lines is refilled with each type's own files inside the loop.
    const std::string letters = lines[0];
    ASSERT_GE(letters.size(), 1u);
    for (char letter : letters) {
        SCOPED_TRACE(std::string("type ") + letter);
        ASSERT_TRUE(letter >= 'A' && letter <= 'Z');
        EXPECT_EQ(letters.find(letter), letters.rfind(letter)) << "letter listed twice";

        ASSERT_TRUE(dos_lines(shipped(std::string("FIELDS.00") + letter), lines));
        // Two fixed lines, the type name, then 13 labels at indexes 3 to 15, as many as a record
        // has lines in the collection file.
        ASSERT_EQ(lines.size(), 16u);
        EXPECT_EQ(lines[0], "To Edit Field4 or Condition Press F1");
        EXPECT_EQ(lines[1], "[ Field 4 ]");
        // The type name and labels must fit the list of types (29) and the
        // label panel of the main screen (16 characters in 140 pixels).
        EXPECT_LE(lines[2].size(), 29u);
        for (int i = 3; i < 16; ++i) {
            EXPECT_FALSE(lines[i].empty());
            EXPECT_LE(lines[i].size(), 16u) << lines[i];
        }

        // The name is lower case here, unlike SUPPORT.000, and the spelling matters on a
        // case-sensitive file system.
        ASSERT_TRUE(dos_lines(shipped(std::string("support.00") + letter), lines));
        ASSERT_GE(lines.size(), 2u);
        // The first line gives the number of entries after it: a count of 3 needs 4 lines. Text
        // that is not a number makes stoi throw, which fails the test.
        int count = std::stoi(lines[0]);
        EXPECT_EQ(static_cast<std::size_t>(count) + 1, lines.size());
        EXPECT_LE(count, 59);
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_LE(lines[i].size(), 23u);
    }
}

TEST(ShippedFiles, MaskSelectsEveryFieldAndHeaderIsOneLine) {
    std::vector<std::string> lines;
    ASSERT_TRUE(dos_lines(shipped("mask.dbs"), lines));
    ASSERT_EQ(lines.size(), 13u);
    for (const auto &l : lines)
        EXPECT_EQ(l, "1");
    ASSERT_TRUE(dos_lines(shipped("COLLNAME.DBS"), lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].size(), 77u);
}

TEST(ShippedFiles, SampleCollectionIsWellFormed) {
    std::vector<std::string> lines;
    ASSERT_TRUE(dos_lines(shipped("COINS.ZDB"), lines));
    // One line with the type letter, then 13 lines per record: 36 records make 1 + 13 * 36 = 469
    // lines.
    ASSERT_EQ((lines.size() - 1) % 13, 0u);
    EXPECT_EQ(lines[0], "A");
    const std::size_t records = (lines.size() - 1) / 13;
    EXPECT_EQ(records, 36u);
    int first_year = 9999, last_year = 0;
    for (std::size_t r = 0; r < records; ++r) {
        // Points at the record's first line, so record 1 starts at lines[14]; it holds only while
        // lines is left unchanged.
        const std::string *rec = &lines[1 + 13 * r];
        for (int t = 0; t < 4; ++t)
            EXPECT_LE(rec[t].size(), 21u);
        EXPECT_LE(rec[4].size(), 58u);
        EXPECT_GE(rec[0].size(), 2u) << "a record must have a type of two characters or more";
        int bought = std::stoi(rec[7]);
        first_year = std::min(first_year, bought);
        last_year = std::max(last_year, bought);
    }
    // Purchase years spread over many years, so that the plots show a curve.
    EXPECT_GE(last_year - first_year, 10);
    EXPECT_LE(last_year, 1999);
}

#include "collection/data_file.h"
#include "collection/record_store.h"

TEST(ShippedFiles, SampleCollectionLoadsAndWritesBackUnchanged) {
    // The store has to be allocated before anything is read into it.
    ASSERT_EQ(allocate_record_store(), 1);
    const std::string bytes = shipped("COINS.ZDB");
    EXPECT_EQ(read_data_bytes(bytes.data(), bytes.size()), 36);
    // One less than the 36 records read; adding a sample record means changing both numbers and
    // the count in the test above.
    EXPECT_EQ(filecount, 35);
    EXPECT_STREQ(suppletter, "A");
    EXPECT_EQ(data_file_bytes(), bytes);
}

// The type files as hoardix reads them: field names, pick lists, the
// printout header and the type chooser's list.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "collection/hoardix_support_files.h"
#include "collection_env.h"
#include "scroll/hoardix_type_chooser.h"
#include "scroll/listbox.h"

using namespace hoardix;

namespace fs = std::filesystem;
using th::dos;

namespace {

// Builds the two fixed lines, the type name and then one line per label. Fewer than 13 labels make
// a short file, which the tests use to see what a read leaves alone.
std::string field_file(const std::string &type_name, const std::vector<std::string> &labels) {
    std::string text = "To Edit Field4 or Condition Press F1\n[ Field 4 ]\n" + type_name + "\n";
    for (const auto &l : labels)
        text += l + "\n";
    return dos(text);
}

// "Label k" belongs in field[k - 1], so a shift by one line can be read off the text: field[12]
// should hold "Label 13".
std::vector<std::string> labels_1_to_13() {
    std::vector<std::string> labels;
    for (int k = 1; k <= 13; ++k)
        labels.push_back("Label " + std::to_string(k));
    return labels;
}

// Gives the globals known starting values, so that a label still reading "default" or a type still
// reading "No Database" was not reached by the read under test.
void reset_type() {
    std::strcpy(dtype, "No Database");
    for (auto &l : field)
        std::strcpy(l, "default");
    std::memset(support, 0, sizeof support);
    maxsupport = 0;
    collname[0] = '\0';
}

} // namespace

// The three loads run without a reset between them, so the "Stamps" left after the last one comes
// from the second load and not from the starting values.
TEST(FieldNames, TypeNameAndThirteenLabels) {
    const std::string dir = ct::fresh_program_dir();
    th::copy_fixture("collection/types", dir);
    reset_type();
    // The name is matched whatever its case: the file is FIELDS.00A.
    load_fieldtype("fields.00A");
    EXPECT_STREQ(dtype, "Coins");
    EXPECT_STREQ(field[0], "Kind");
    EXPECT_STREQ(field[12], "Notes");
    load_fieldtype("FIELDS.00B"); // the file is fields.00b
    EXPECT_STREQ(dtype, "Stamps");
    EXPECT_STREQ(field[12], "Label 13");
    // A missing file leaves the labels of the type before.
    load_fieldtype("fields.00Q");
    EXPECT_STREQ(dtype, "Stamps");
}

TEST(FieldNames, LongLinesAreSplitAndShortFilesKeepWhatTheyDoNotReach) {
    ct::fresh_program_dir();
    const std::string l38(38, 'x'), l39(39, 'y');
    auto labels = labels_1_to_13();
    // A name piece holds 39 characters. With 39 y's and a z, the z becomes the first label, every
    // label moves down one and "Label 13" falls off the end. The 70 h's use up both fixed lines,
    // so "[ Field 4 ]" is taken as the name and "Name" as the first label.
    struct Case {
        const char *what;
        std::string text;
        std::string dtype, first, second, last;
    } cases[] = {
        {"38 characters are read whole", field_file(l38, labels), l38, "Label 1", "Label 2",
         "Label 13"},
        {"a longer name moves every label down", field_file(l39 + "z", labels), l39, "z", "Label 1",
         "Label 12"},
        {"a long first line counts as two", dos(std::string(70, 'h') + "\n[ Field 4 ]\nName\nL1\n"),
         "[ Field 4 ]", "Name", "L1", "default"},
        {"a file of three lines", field_file("Only", {}), "Only", "default", "default", "default"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset_type();
        read_fieldtype_bytes(c.text.data(), c.text.size());
        EXPECT_EQ(std::string(dtype), c.dtype);
        EXPECT_EQ(std::string(field[0]), c.first);
        EXPECT_EQ(std::string(field[1]), c.second);
        EXPECT_EQ(std::string(field[12]), c.last);
    }
}

// Entry k is stored in support[k], and maxsupport is the count in the first line plus one, held
// between 1 and 60. So 3 gives 4, both 80 and 500 give 60, and -5 or a word gives 1.
TEST(PickList, CountAndEntries) {
    ct::fresh_program_dir();
    std::string eighty = "80\n";
    for (int k = 1; k <= 80; ++k)
        eighty += "entry " + std::to_string(k) + "\n";
    // Two limits act on an entry: a line is split after 29 characters, and what is stored is cut
    // to 23. So 29 a's followed by "bc" fill entry 1 with a's and put "bc" in entry 2. A count of
    // -5 does not stop the reading, as "A" still arrives in entry 1.
    struct Case {
        const char *what;
        std::string text;
        int maxsupport;
        int entry;
        std::string entry_text;
    } cases[] = {
        {"three entries", "3\nPlain\nProof\nUncirculated\n", 4, 2, "Proof"},
        {"80 entries keep line 1 and 59", eighty, 60, 59, "entry 59"},
        {"an entry is cut to 23 characters", "1\n" + std::string(24, 'e') + "\n", 2, 1,
         std::string(23, 'e')},
        {"a line over 29 characters is split", "2\n" + std::string(29, 'a') + "bc\n", 3, 2, "bc"},
        {"a count larger than the list", "500\nA\n", 60, 2, ""},
        {"a negative count", "-5\nA\n", 1, 1, "A"},
        {"a count that is no number", "many\nA\n", 1, 1, "A"},
        {"an empty file", "", 1, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // maxsupport starts from 0 here, so the 1 expected for an empty file shows that the read
        // sets it even when there is no line.
        reset_type();
        const std::string text = dos(c.text);
        read_support_bytes(text.data(), text.size());
        EXPECT_EQ(maxsupport, c.maxsupport);
        EXPECT_EQ(std::string(support[c.entry]), c.entry_text);
    }
}

TEST(PickList, AMissingFileKeepsTheListBefore) {
    const std::string dir = ct::fresh_program_dir();
    th::copy_fixture("collection/types", dir);
    reset_type();
    // The result is 1 when a file was read and 0 when none was found; in the second case both the
    // count and the entries stay.
    EXPECT_EQ(load_support_file("SUPPORT.00A"), 1); // the file is support.00A
    EXPECT_EQ(maxsupport, 4);
    EXPECT_STREQ(support[3], "Uncirculated");
    EXPECT_EQ(load_support_file("support.00B"), 0);
    EXPECT_EQ(maxsupport, 4);
    EXPECT_STREQ(support[1], "Plain");
}

TEST(PrintoutHeader, OneLineOfAtMost77Characters) {
    const std::string dir = ct::fresh_program_dir();
    reset_type();
    load_collname();
    EXPECT_STREQ(collname, "");
    th::copy_fixture("collection/types", dir);
    // The lower-case name makes the next load find the file only if case is ignored.
    fs::rename(dir + "/COLLNAME.DBS", dir + "/collname.dbs");
    load_collname();
    EXPECT_STREQ(collname, "The Family Collection");
    const std::string long_line = dos(std::string(90, 'h') + "\nsecond\n");
    read_collname_bytes(long_line.data(), long_line.size());
    // The 13 characters beyond 77 are dropped and do not run on, and the second line is not read
    // into the header.
    EXPECT_EQ(std::string(collname), std::string(77, 'h'));
    // An empty file leaves the header as it was.
    read_collname_bytes("", 0);
    EXPECT_EQ(std::string(collname), std::string(77, 'h'));
}

TEST(TypeChooser, ListsTheTypeNamesInTheOrderOfTheLetters) {
    const std::string dir = ct::fresh_program_dir();
    // One byte more than MAX_TYPES, for the NUL that ends the letters.
    char letters[MAX_TYPES + 1];
    // No type list, or an empty one: no type, and the rows are left alone.
    std::strcpy(list1[0], "row");
    EXPECT_EQ(list_collection_types(letters), 0);
    EXPECT_EQ(GetDataBases(), 0);
    th::write_file(dir + "/SUPPORT.000", dos("\n"));
    EXPECT_EQ(GetDataBases(), 0);
    EXPECT_STREQ(list1[0], "row");
    // Removed before the lower-case file is written: where file names are case-sensitive, two
    // files would otherwise match the one name.
    fs::remove(dir + "/SUPPORT.000");

    // 27 letters: only the first 26 are offered. A type name over 29
    // characters is cut; a letter without field-name file gives an empty name.
    th::write_file(dir + "/support.000", dos("BACDEFGHIJKLMNOPQRSTUVWXYZQ\n"));
    th::write_file(dir + "/fields.00b", field_file(std::string(35, 'n'), labels_1_to_13()));
    th::write_file(dir + "/FIELDS.00A", field_file("Coins", labels_1_to_13()));
    // A row far below the 26 offered. Building a list must blank it, whereas a missing or empty
    // type list leaves the rows as they are.
    std::strcpy(list1[40], "stale");
    ASSERT_EQ(list_collection_types(letters), 26);
    EXPECT_STREQ(letters, "BACDEFGHIJKLMNOPQRSTUVWXYZ");
    // listboxlen is the index of the last row: 25 for 26 types, 0 for a single one.
    EXPECT_EQ(listboxlen, 25);
    EXPECT_EQ(std::string(list1[0]), std::string(29, 'n'));
    EXPECT_STREQ(list1[1], "Coins");
    EXPECT_STREQ(list1[2], "");
    EXPECT_STREQ(list1[40], "");
}

TEST(TypeChooser, ASingleTypeIsTakenWithoutAChoice) {
    const std::string dir = ct::fresh_program_dir();
    th::copy_fixture("collection/types", dir);
    th::write_file(dir + "/SUPPORT.000", dos("A\n"));
    // The result is the type's letter, not its row, and the name is still put in row 0.
    EXPECT_EQ(GetDataBases(), 'A');
    EXPECT_STREQ(list1[0], "Coins");
    EXPECT_EQ(listboxlen, 0);
    // Only the first word of the line counts.
    th::write_file(dir + "/SUPPORT.000", dos("  B  CD\n"));
    EXPECT_EQ(GetDataBases(), 'B');
    EXPECT_STREQ(list1[0], "Stamps");
}

TEST(TypeFiles, WhatTheTypeEditorWrites) {
    char labels[13][40];
    for (auto &l : labels)
        std::strcpy(l, "Default");
    std::string expected = "To Edit Field4 or Condition Press F1\n[ Field 4 ]\n";
    // Fourteen lines: the type name and its 13 labels, all with the same text.
    for (int k = 0; k < 14; ++k)
        expected += "Default\n";
    EXPECT_EQ(field_file_bytes("Default", labels), dos(expected));

    // The second argument is the index of the last entry, so 2 writes a count of 3 and three
    // entries. Anything below zero writes a count of 0, and 500 is held at the 100 entries the
    // array has.
    char entries[100][40] = {"default", "default", "default"};
    EXPECT_EQ(pick_list_bytes(entries, 2), dos("3\ndefault\ndefault\ndefault\n"));
    EXPECT_EQ(pick_list_bytes(entries, -1), dos("0\n"));
    EXPECT_EQ(pick_list_bytes(entries, -20), dos("0\n"));
    EXPECT_EQ(pick_list_bytes(entries, 500).substr(0, 5), dos("100\n"));
}

// The free letter is the first of A to Z that the list lacks, whatever the case, or 0 when all 26
// are taken. A list in small letters ends up in capitals.
TEST(TypeFiles, TheFreeLetterAndWhereItGoes) {
    const struct {
        const char *list;
        char letter;
        const char *after; // the list with the letter put at its end
    } cases[] = {
        {"ABD", 'C', "ABDC"},
        {"abd", 'C', "ABDC"},
        {"", 'A', "A"},
        {"ZYXWVUTSRQPONMLKJIHGFEDCB", 'A', "ZYXWVUTSRQPONMLKJIHGFEDCBA"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        // The end is the first character below 32 or above 127.
        {"AB\tD", 'C', "ABCD"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        // The zeros matter: the letter is put in without a NUL after it. In "AB\tD" the C replaces
        // the tab and the D behind it stays, giving "ABCD".
        char list[30] = {};
        std::strcpy(list, c.list);
        EXPECT_EQ(first_free_letter(list), c.letter);
        // For the full list there is no letter to add, so Q is offered to show that the list stays
        // unchanged.
        put_letter_at_end(list, c.letter ? c.letter : 'Q');
        EXPECT_STREQ(list, c.after);
    }
    char list[30];
    const std::string line = dos(std::string(40, 'A') + "\nB\n");
    // The buffer is not initialised, so the reader has to end the text itself: 29 of the 40
    // letters and a NUL fill the 30 bytes.
    read_letter_line(line.data(), line.size(), list);
    EXPECT_EQ(std::string(list), std::string(29, 'A'));
}

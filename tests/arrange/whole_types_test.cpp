// A collection type is made whole or not at all: whatever ends arrange in
// the middle of a new type (here the end of the input script, at each point
// of the flow) leaves either no type or one with its field-name file, its
// pick list and its letter, which hoardix then reads; and a type found
// without its pick list is still edited through Existing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "arrange/picklist_editor.h"
#include "arrange/type_editor.h"
#include "support/harness.h"
#include "type_check.h"

using namespace arrange;

using typecheck::dos_lines;
using typecheck::dos_text;
using typecheck::field4_line;
using typecheck::hoardix_printout;

namespace {

const std::string kLogo = "key Enter\n";

std::string program_dir() {
    std::string dir = th::scratch_dir();
    th::copy_fixture("arrange/basic", dir);
    return dir;
}

// The new type's field-name file after label 4 was named "Era".
std::string era_fields() {
    std::vector<std::string> lines{"To Edit Field4 or Condition Press F1", "[ Field 4 ]"};
    for (int i = 0; i < 14; ++i)
        lines.push_back(i == 4 ? "Era" : "Default");
    return dos_text(lines);
}

const std::vector<std::string> kDefaultList{"3", "default", "default", "default"};

TEST(WholeTypes, AScriptEndingAnywhereInANewTypeLeavesNoTypeOrAWholeOne) {
    // The type editor, Add New, label 4 (its box at y 230) named Era, Save.
    const std::string open = kLogo + "key t\nkey n\n";
    const std::string label = "click 260 230\ntype Era\nkey Enter\n";
    const std::string save = th::click(TYPE_SAVE_BUTTON);
    const std::string add = th::click(PICK_ADD_BUTTON), edit = th::click(PICK_EDIT_BUTTON),
                      done = th::click(PICK_DONE_BUTTON);
    const struct {
        const char *where;
        std::string script;
        bool whole;
        std::vector<std::string> list; // the pick list written, when whole
        int period;                    // the record's field 4 for hoardix
        std::string shown;             // what hoardix shows of it
    } cases[] = {
        {"the label window just opened", open, false, {}, 0, ""},
        {"a label half typed", open + "click 260 230\ntype Er\n", false, {}, 0, ""},
        {"a label typed, Save not clicked", open + label, false, {}, 0, ""},
        {"the pick-list window just opened", open + label + save, true, kDefaultList, 1, "default"},
        {"a pick-list name half typed", open + label + save + add + "type Whe\n", true,
         kDefaultList, 1, "default"},
        {"a name added, DONE not clicked", open + label + save + add + "type Wheat\nkey Enter\n",
         true, kDefaultList, 1, "default"},
        {"the list box of Edit Existing Name open", open + label + save + edit, true, kDefaultList,
         2, "default"},
        {"after DONE",
         open + label + save + add + "type Wheat\nkey Enter\n" + done,
         true,
         {"4", "default", "default", "default", "Wheat"},
         4,
         "Wheat"},
        {"after DONE, the next new type's label window open",
         open + label + save + done + "key n\n", true, kDefaultList, 3, "default"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        const std::string dir = program_dir();
        const auto r = th::run_headless(th::arrange_bin(), dir, c.script, {}, 30);
        ASSERT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(r.err, "input script ended\n");
        if (!c.whole) {
            EXPECT_EQ(th::read_file(dir + "/SUPPORT.000"), "AB\r\n");
            EXPECT_FALSE(th::file_exists(dir + "/Fields.00C"));
            EXPECT_FALSE(th::file_exists(dir + "/support.00C"));
            continue;
        }
        // Listed, with both files; the next new type is not made yet.
        EXPECT_EQ(th::read_file(dir + "/SUPPORT.000"), "ABC\r\n");
        EXPECT_EQ(th::read_file(dir + "/Fields.00C"), era_fields());
        EXPECT_EQ(th::read_file(dir + "/support.00C"), dos_text(c.list));
        EXPECT_FALSE(th::file_exists(dir + "/Fields.00D"));
        EXPECT_FALSE(th::file_exists(dir + "/support.00D"));
        const std::string printed = hoardix_printout(dir, 'C', c.period);
        EXPECT_NE(printed.find(field4_line("Era", c.shown)), std::string::npos) << printed;
    }
}

TEST(WholeTypes, ATypeWithoutItsPickListIsEditedWithTheDefaultList) {
    // Existing on COINS (type A), Save of the labels unchanged, then the
    // pick-list window.
    const std::string existing = kLogo + "key t\nkey e\nkey Enter\n" + th::click(TYPE_SAVE_BUTTON);
    const std::string leave = "key x\nkey x\n";
    const struct {
        const char *what;
        std::string script;
        std::vector<std::string> list;
        int period;
        std::string shown;
    } cases[] = {
        {"DONE at once", existing + th::click(PICK_DONE_BUTTON) + leave, kDefaultList, 1,
         "default"},
        {"a name added",
         existing + th::click(PICK_ADD_BUTTON) + "type Wheat\nkey Enter\n" +
             th::click(PICK_DONE_BUTTON) + leave,
         {"4", "default", "default", "default", "Wheat"},
         4,
         "Wheat"},
        {"the first entry removed",
         existing + th::click(PICK_REMOVE_BUTTON) + "key Enter\n" + th::click(PICK_DONE_BUTTON) +
             leave,
         {"2", "default", "default"},
         2,
         "default"},
        {"edited twice in one run",
         existing + th::click(PICK_ADD_BUTTON) + "type Shield\nkey Enter\n" +
             th::click(PICK_DONE_BUTTON) + "key e\nkey Enter\n" + th::click(TYPE_SAVE_BUTTON) +
             th::click(PICK_DONE_BUTTON) + leave,
         {"4", "default", "default", "default", "Shield"},
         4,
         "Shield"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = program_dir();
        const std::string fields = th::read_file(dir + "/FIELDS.00A");
        ASSERT_EQ(std::remove((dir + "/support.00A").c_str()), 0);
        const auto r = th::run_headless(th::arrange_bin(), dir, c.script, {}, 30);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(th::read_file(dir + "/FIELDS.00A"), fields);
        EXPECT_EQ(th::read_file(dir + "/support.00A"), dos_text(c.list));
        const std::string printed = hoardix_printout(dir, 'A', c.period);
        EXPECT_NE(printed.find(field4_line("Series", c.shown)), std::string::npos) << printed;
    }
}

TEST(WholeTypes, APickListThatIsThereButUnreadableStillEndsTheProgram) {
    // Only a missing pick list is started afresh: one that is there and
    // cannot be read (here a directory of that name) is never written over.
    const std::string dir = program_dir();
    ASSERT_EQ(std::remove((dir + "/support.00A").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "/SUPPORT.00A").c_str(), 0755), 0);
    const auto r =
        th::run_headless(th::arrange_bin(), dir,
                         kLogo + "key t\nkey e\nkey Enter\n" + th::click(TYPE_SAVE_BUTTON), {}, 30);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "Error opening support file....\n");
    struct stat st {};
    ASSERT_EQ(stat((dir + "/SUPPORT.00A").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

} // namespace

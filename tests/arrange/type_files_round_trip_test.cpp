// What the type editor and the pick-list editor save, both programs read
// back as saved: a type edited again is written with the same bytes, and
// hoardix shows the labels and pick-list entries in the places arrange
// wrote them. Lines too long for the readers (only a file made by other
// means holds them) are split when first read, as the readers split them,
// and written so that they are not split again.
#include <gtest/gtest.h>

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

// Existing on COINS (type A): Save of the labels, DONE of the pick list.
const std::string kEditAndSave = "key Enter\nkey t\nkey e\nkey Enter\n" +
                                 th::click(TYPE_SAVE_BUTTON) + th::click(PICK_DONE_BUTTON) +
                                 "key x\nkey x\n";

std::vector<std::string> labels_file(const std::string &type_name) {
    return {"To Edit Field4 or Condition Press F1",
            "[ Field 4 ]",
            type_name,
            "Kind",
            "Description",
            "Year Made",
            "Series",
            "Mint",
            "Pct Orig",
            "Condition",
            "Year Bought",
            "Price",
            "Value",
            "Location",
            "Stock",
            "Comment"};
}

TEST(TypeFilesRoundTrip, ASavedTypeIsSavedAgainWithTheSameBytesAndHoardixAgrees) {
    const std::string name39(39, 'N'), name45(45, 'N'), entry29(29, 'e'), entry35(35, 'f');
    const struct {
        const char *what;
        std::vector<std::string> fields, list; // written before the first edit
        int period;                            // of the record hoardix prints
    } cases[] = {
        {"short lines", labels_file("Coins"), {"3", "Indian Head", "Lincoln", "Buffalo"}, 3},
        {"a type name of 39 characters", labels_file(name39), {"1", "Wheat"}, 1},
        {"a type name of 45 characters", labels_file(name45), {"1", "Wheat"}, 1},
        {"an entry of 29 characters", labels_file("Coins"), {"3", "a", entry29, "c"}, 3},
        {"an entry of 35 characters", labels_file("Coins"), {"3", entry35, "b", "c"}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = th::scratch_dir();
        th::copy_fixture("arrange/basic", dir);
        th::write_file(dir + "/FIELDS.00A", dos_text(c.fields));
        th::write_file(dir + "/support.00A", dos_text(c.list));
        auto r = th::run_headless(th::arrange_bin(), dir, kEditAndSave, {}, 30);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string fields = th::read_file(dir + "/FIELDS.00A");
        const std::string list = th::read_file(dir + "/support.00A");
        r = th::run_headless(th::arrange_bin(), dir, kEditAndSave, {}, 30);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(th::read_file(dir + "/FIELDS.00A"), fields);
        EXPECT_EQ(th::read_file(dir + "/support.00A"), list);

        // hoardix shows label 4 and the record's entry as they stand in the
        // files (an entry with at most 23 characters).
        const auto field_lines = dos_lines(fields);
        const auto list_lines = dos_lines(list);
        ASSERT_EQ(field_lines.size(), 16u);
        ASSERT_GT(list_lines.size(), static_cast<std::size_t>(c.period));
        const std::string printed = hoardix_printout(dir, 'A', c.period);
        EXPECT_NE(printed.find(field4_line(field_lines[6], list_lines[c.period].substr(0, 23))),
                  std::string::npos)
            << printed;
    }
}

} // namespace

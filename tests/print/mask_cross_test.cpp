// The "Update Masking" dialog with labels long enough to reach the tick
// boxes: a field left out keeps its whole cross in view.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/graphics.h"
#include "support/harness.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Opens the mask dialog of the print fixture with field 2 labelled as given
// and left out of the mask, and returns the snapshot.
th::Snapshot mask_dialog(const std::string &label2, const std::string &tag) {
    const std::string dir = th::scratch_dir(tag);
    th::copy_fixture("print", dir);
    th::write_file(dir + "/FIELDS.00A",
                   th::dos("To Edit Field4 or Condition Press F1\n[ Field 4 ]\nThings\nKind\n" +
                           label2 +
                           "\nYear\nEra\nMaker\nPct\nGrade\nBought\nPrice\nValue\nPlace\n"
                           "Stock\nNote\n"));
    th::write_file(dir + "/MASK.DBS", th::dos("1\n0\n0\n0\n0\n0\n0\n0\n1\n0\n0\n0\n0\n"));
    const std::string snap = dir + ".mask.png";
    const th::RunResult r =
        th::run_headless(th::hoardix_bin(), dir,
                         "key Space\nkey f\nkey o\nkey Enter\nkey p\nkey S\nsnap " + snap + "\n");
    EXPECT_EQ(r.status, 3) << r.err;
    th::Snapshot s;
    EXPECT_TRUE(th::read_snapshot(snap, s));
    return s;
}

// The pixels of a colour inside the tick box of a row (its frame left out).
Pixels inside_box(const th::Snapshot &s, int row, int colour) {
    Pixels p;
    const int y = 130 + 15 * row;
    for (int j = y + 1; j <= y + 7; ++j)
        for (int i = 301; i <= 324; ++i)
            if (s.at(i, j) == colour)
                p.insert({i, j});
    return p;
}

} // namespace

TEST(MaskDialogLook, ALongLabelNeverHidesTheCrossOfAFieldLeftOut) {
    const th::Snapshot plain = mask_dialog("Name", "short");
    // 20 characters from x 165 run to x 324, over the whole tick box.
    const th::Snapshot long_label = mask_dialog("Name of the piece 20", "long");
    ASSERT_GT(plain.width, 0);
    ASSERT_GT(long_label.width, 0);
    const Pixels cross = inside_box(plain, 1, BLACK);
    ASSERT_FALSE(cross.empty());
    EXPECT_EQ(inside_box(long_label, 1, BLACK), cross) << "the cross is drawn over the label";
    // The label still shows, in grey, between the cross's lines.
    EXPECT_FALSE(inside_box(long_label, 1, LIGHTGRAY).empty());
}

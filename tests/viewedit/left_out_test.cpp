// A record that the next save will leave out (its first field shorter than
// two characters) is told when the record editor is left, if the slot held a
// record or something was typed into it; the save then leaves it out all the
// same. Each case runs the whole program, reads the screen right after the
// editor is left and the data file after Save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "utils/utils_fixture.h"

namespace {

const std::string kLeftOut = "Will not be saved: first field needs 2 characters";

ut::Rec coin(const std::string &type, const std::string &desc, double price) {
    ut::Rec r;
    r.type = type;
    r.desc = desc;
    r.price = price;
    return r;
}

const std::vector<ut::Rec> kThree = {coin("Penny", "Indian", 10), coin("Nickel", "Buffalo", 20),
                                     coin("Dime", "Mercury", 30)};

std::vector<ut::Rec> with(std::vector<ut::Rec> recs, std::size_t i, const ut::Rec &r) {
    recs[i] = r;
    return recs;
}

std::vector<ut::Rec> without(std::vector<ut::Rec> recs, std::size_t i) {
    recs.erase(recs.begin() + static_cast<long>(i));
    return recs;
}

TEST(LeftOutRecord, LeavingTheEditorTellsARecordTheSaveWillLeaveOut) {
    const std::string to_blank = "key L\nkey Up\n";
    const struct {
        const char *name;
        std::string steps; // in the browser, from the first record
        bool told;
        std::vector<ut::Rec> saved;
    } cases[] = {
        {"a record's first field cut to one letter", "key E\ntype X\nkey Enter\nkey Esc\n", true,
         without(kThree, 0)},
        {"a record's first field emptied", "key E\ntype X\nkey Backspace\nkey Enter\nkey Esc\n",
         true, without(kThree, 0)},
        {"the blank slot given a one-letter type", to_blank + "key E\ntype E\nkey Enter\nkey Esc\n",
         true, kThree},
        {"the blank slot given a description only",
         to_blank + "key E\nkey Down\ntype Eagle\nkey Enter\nkey Esc\n", true, kThree},
        {"the blank slot left at once", to_blank + "key E\nkey Esc\n", false, kThree},
        {"a record's description changed", "key E\nkey Down\ntype Lincoln\nkey Enter\nkey Esc\n",
         false, with(kThree, 0, coin("Penny", "Lincoln", 10))},
        {"a record left at once", "key E\nkey Esc\n", false, kThree},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = ut::make_progdir(kThree, c.name);
        const std::string snap = ut::snap_file(dir, "left.png");
        // The Enter after the snapshot closes the message; without one the
        // browser takes it as no key of its own.
        const auto r = ut::run(dir, ut::kOpen + "key V\n" + c.steps + "snap " + snap +
                                        "\nmove 600 470\nkey Enter\nkey X\n"
                                        "key F\nkey S\nkey Esc\nkey F\nkey Q\n");
        ASSERT_EQ(r.status, 0) << r.err;
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(snap, s));
        EXPECT_EQ(ut::message_shown(s, kLeftOut), c.told)
            << th::read_text(s, 124, 160, 49, ut::kBlack);
        // The rule stays: a record without a first field of two characters
        // is not written.
        EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), ut::zdb(c.saved));
    }
}

} // namespace

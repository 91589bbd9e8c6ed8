// The hits of the last search keep naming the records found, also after the
// collection changed under them: a Delete moves the records after it down
// one slot, and a Move to File takes the hits out of the collection.
#include <gtest/gtest.h>

#include "utils/utils_fixture.h"

namespace {

std::vector<ut::Rec> coins() {
    std::vector<ut::Rec> recs;
    for (const char *t : {"Cent", "Dime", "Cent", "Quarter", "Cent"}) {
        ut::Rec r;
        r.type = t;
        r.desc = std::string(t) + " " + std::to_string(recs.size());
        recs.push_back(r);
    }
    return recs;
}

// Type field MATCH "cent": three hits, shown and left with Escape.
const std::string kSearchCents =
    "key S\nkey Enter\nkey Enter\ntype cent\nkey Enter\nkey Esc\nkey Esc\n";

std::vector<ut::Rec> pick(const std::vector<ut::Rec> &all, std::initializer_list<int> slots) {
    std::vector<ut::Rec> out;
    for (int s : slots)
        out.push_back(all[static_cast<std::size_t>(s)]);
    return out;
}

} // namespace

TEST(StaleHits, MoveAfterADeleteTakesTheRecordsFound) {
    const auto all = coins();
    const std::string dir = ut::make_progdir(all, "delete-then-move");
    // Delete the first record (a Cent), then move the hits to a new file.
    const auto r = ut::run(dir, ut::kOpen + kSearchCents +
                                    "key V\nkey F\nkey D\nkey Esc\n"
                                    "key U\nkey C\nkey M\ntype moved\nkey Enter\nkey Enter\n"
                                    "key Esc\nkey Esc\n");
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(th::read_file(dir + "/MOVED.ZDB"), ut::zdb(pick(all, {2, 4})));
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), ut::zdb(pick(all, {1, 3})));
}

TEST(StaleHits, ASecondMoveInTheSameVisitFindsNothingLeft) {
    const auto all = coins();
    const std::string dir = ut::make_progdir(all, "move-twice");
    const auto r = ut::run(dir, ut::kOpen + kSearchCents +
                                    "key U\nkey C\nkey M\ntype movea\nkey Enter\nkey Enter\n"
                                    "key M\ntype moveb\nkey Enter\nkey Enter\n"
                                    "key Esc\nkey Esc\n");
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(th::read_file(dir + "/MOVEA.ZDB"), ut::zdb(pick(all, {0, 2, 4})));
    // Nothing of the moved records is written a second time.
    EXPECT_EQ(th::read_file(dir + "/MOVEB.ZDB"), ut::zdb({}));
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), ut::zdb(pick(all, {1, 3})));
}

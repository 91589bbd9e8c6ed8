// The hit list stays true to its records when the store changes under it:
// another collection forgets the last search, and a rewrite without the
// empty records moves each hit to its record's new slot.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "collection/record_store.h"
#include "search/search.h"

using namespace hoardix;

namespace {

// Slots 0 to types.size() - 1, an empty text making a record not present.
void store(const std::vector<const char *> &types) {
    ASSERT_EQ(allocate_record_store(), 1);
    erase_data_file(0);
    for (std::size_t i = 0; i < types.size(); ++i) {
        std::memset(type[i], 0, sizeof type[i]);
        std::strncpy(type[i], types[i], sizeof type[i] - 1);
    }
    filecount = static_cast<std::int16_t>(types.size() - 1);
}

void set_hits(const std::vector<int> &slots) {
    for (int i = 0; i < SEARCH_BASE_SIZE; ++i)
        searchbase[i] = SEARCH_EMPTY;
    for (std::size_t i = 0; i < slots.size(); ++i)
        searchbase[i] = static_cast<std::int16_t>(slots[i]);
    sba = static_cast<std::int16_t>(slots.size()) - 1;
}

std::vector<int> hits() {
    std::vector<int> out;
    for (int i = 0; i <= sba; ++i)
        out.push_back(searchbase[i]);
    return out;
}

} // namespace

TEST(HitsFollow, ARewriteWithoutEmptyRecordsMovesEveryHitToItsRecord) {
    const struct {
        const char *what;
        std::vector<const char *> types; // the store just before the rewrite
        std::vector<int> before, after;
    } cases[] = {
        {"the first record deleted", {"", "Cent", "Dime", "Cent", "Cent"}, {1, 3, 4}, {0, 2, 3}},
        {"a deleted hit is dropped", {"Cent", "", "Cent", "Dime"}, {0, 1, 2}, {0, 1}},
        {"a middle record deleted", {"Cent", "Dime", "", "Cent"}, {0, 3}, {0, 2}},
        {"every hit moved out", {"", "Dime", "", "Dime"}, {0, 2}, {}},
        {"one-letter types count as empty", {"A", "Cent", "-", "Cent"}, {1, 3}, {0, 1}},
        {"hits past the last record or unused", {"Cent", "Cent"}, {1, 5, 3000}, {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        store(c.types);
        set_hits(c.before);
        HitsFollowCompaction();
        EXPECT_EQ(hits(), c.after);
        EXPECT_EQ(sba, static_cast<int>(c.after.size()) - 1);
        EXPECT_EQ(searchbase[c.after.size()], SEARCH_EMPTY);
    }
}

TEST(HitsFollow, AnotherCollectionForgetsTheLastSearch) {
    store({"Cent", "Dime", "Cent"});
    set_hits({0, 2});
    ForgetSearch();
    EXPECT_EQ(hits(), std::vector<int>{0});
    EXPECT_EQ(searchbase[1], SEARCH_EMPTY);
}

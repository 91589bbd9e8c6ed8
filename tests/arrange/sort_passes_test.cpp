// The whole sort ends in the very state, byte for byte, and with the same
// number of passes, as repeating single passes of arrange until one makes no
// exchange: on records with many equal values (whose order must stay), stale
// bytes after the end of the texts, and values of both signs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "arrange/sort.h"
#include "collection/record_store.h"

using namespace arrange;

namespace {

// Every byte of the thirteen arrays over the slots in use.
std::string store_bytes(int count) {
    std::string out;
    auto add = [&](const void *p, std::size_t n) { out.append(static_cast<const char *>(p), n); };
    add(type, sizeof type[0] * count);
    add(desc, sizeof desc[0] * count);
    add(mfg, sizeof mfg[0] * count);
    add(loc, sizeof loc[0] * count);
    add(comment, sizeof comment[0] * count);
    add(mfgyear, sizeof mfgyear[0] * count);
    add(period, sizeof period[0] * count);
    add(date, sizeof date[0] * count);
    add(cond, sizeof cond[0] * count);
    add(pct_org, sizeof pct_org[0] * count);
    add(stock, sizeof stock[0] * count);
    add(price, sizeof price[0] * count);
    add(value, sizeof value[0] * count);
    return out;
}

void fill_random(int count, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto text = [&](char *buf, std::size_t size) {
        // Stale bytes first, then a short text from a small alphabet, so that
        // equal texts and prefixes are common.
        for (std::size_t i = 0; i < size; ++i)
            buf[i] = static_cast<char>(rng());
        const int len = pick(4);
        for (int i = 0; i < len; ++i)
            buf[i] = "aBb\xE9"[pick(4)];
        buf[len] = '\0';
    };
    for (int s = 0; s < count; ++s) {
        text(type[s], sizeof type[s]);
        type[s][0] = 'C';
        type[s][1] = 'x';
        text(desc[s], sizeof desc[s]);
        text(mfg[s], sizeof mfg[s]);
        text(loc[s], sizeof loc[s]);
        text(comment[s], sizeof comment[s]);
        mfgyear[s] = static_cast<std::int16_t>(pick(5) - 2);
        period[s] = static_cast<std::int16_t>(pick(3));
        date[s] = static_cast<std::int16_t>(pick(4) * 1000);
        cond[s] = static_cast<std::int16_t>(1 + pick(5));
        pct_org[s] = static_cast<float>(pick(3)) / 2;
        stock[s] = static_cast<float>(pick(3) - 1);
        price[s] = static_cast<float>(pick(7)) - 3.5f;
        value[s] = -static_cast<float>(pick(2));
    }
    filecount = static_cast<std::int16_t>(count - 1);
}

TEST(SortPasses, SameStateAndPassesAsRepeatedSinglePasses) {
    ASSERT_EQ(allocate_record_store(), 1);
    for (int count : {1, 2, 3, 40, 300}) {
        for (std::int16_t f = 1; f <= 13; ++f) {
            const unsigned seed = static_cast<unsigned>(count * 100 + f);
            fill_random(count, seed);
            int expected_passes = 1;
            while (arrange::arrange(f) != 0)
                ++expected_passes;
            const std::string expected = store_bytes(count);

            fill_random(count, seed);
            EXPECT_EQ(sort_records(f), expected_passes) << "field " << f << ", " << count;
            EXPECT_TRUE(store_bytes(count) == expected) << "field " << f << ", " << count;
        }
    }
}

TEST(SortPasses, FieldsOutsideOneToThirteenLeaveTheStoreAlone) {
    ASSERT_EQ(allocate_record_store(), 1);
    fill_random(20, 7);
    const std::string before = store_bytes(20);
    for (std::int16_t f : {0, 14, -1, 32767}) {
        EXPECT_EQ(sort_records(f), 1);
        EXPECT_TRUE(store_bytes(20) == before);
    }
}

} // namespace

// Time to sort a full data file of 1999 records that stands in reverse
// order, by a text field and by a number field: the exchange sort's worst
// case, every pass moving each record one place.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "arrange/sort.h"
#include "collection/record_store.h"

using namespace arrange;

namespace {

constexpr int kRecords = 1999;

// Records whose description and price both fall from the first slot to the
// last.
void fill_reversed() {
    allocate_record_store();
    erase_data_file(0);
    for (int i = 0; i < kRecords; ++i) {
        const int rank = kRecords - i;
        std::snprintf(type[i], TEXT_FIELD_SIZE, "Coin");
        std::snprintf(desc[i], TEXT_FIELD_SIZE, "Item %05d", rank);
        std::snprintf(comment[i], COMMENT_SIZE, "comment of record %d", i);
        price[i] = static_cast<float>(rank) / 4;
        mfgyear[i] = static_cast<std::int16_t>(rank);
    }
    filecount = kRecords - 1;
}

void sort_reversed(benchmark::State &state, std::int16_t field) {
    for (auto _ : state) {
        state.PauseTiming();
        fill_reversed();
        state.ResumeTiming();
        benchmark::DoNotOptimize(sort_records(field));
    }
    state.counters["records"] = kRecords;
}

void BM_SortReversedByText(benchmark::State &state) {
    sort_reversed(state, 2);
}
void BM_SortReversedByNumber(benchmark::State &state) {
    sort_reversed(state, 9);
}

BENCHMARK(BM_SortReversedByText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortReversedByNumber)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

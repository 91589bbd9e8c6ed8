// Time to load and to save a collection data file of 1999 records (the most
// one file gives the store) in the data directory, and the reader and writer
// alone on bytes in memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "collection/hoardix_data_file.h"
#include "collection/record_store.h"
#include "platform/dos.h"
#include "platform/platform.h"

using namespace hoardix;

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = MAX_RECORDS_READ;
const char *const kName = "BENCH.ZDB";

// Fills all slots with values derived from the slot number alone, so every call builds the same
// records. Slot 1998, the last, gets type "Coin 48", location "Box 19", mfgyear 1998 and price
// 499.5.
void fill_store() {
    allocate_record_store();
    erase_data_file(0);
    std::strcpy(suppletter, "A");
    for (int i = 0; i < kRecords; ++i) {
        std::snprintf(type[i], TEXT_FIELD_SIZE, "Coin %d", i % 50);
        std::snprintf(desc[i], TEXT_FIELD_SIZE, "Indian Head %05d", i);
        std::snprintf(mfg[i], TEXT_FIELD_SIZE, "Mint");
        std::snprintf(loc[i], TEXT_FIELD_SIZE, "Box %d", i / 100);
        std::snprintf(comment[i], COMMENT_SIZE, "a comment of ordinary length for record %d", i);
        mfgyear[i] = static_cast<std::int16_t>(1800 + i % 200);
        period[i] = static_cast<std::int16_t>(1 + i % 3);
        date[i] = static_cast<std::int16_t>(1950 + i % 50);
        cond[i] = static_cast<std::int16_t>(1 + i % 5);
        price[i] = static_cast<float>(i) / 4;
        value[i] = static_cast<float>(i) / 3;
        stock[i] = 1;
        pct_org[i] = 0.5f;
    }
    // filecount is the index of the last record, not the number of records: 1998 for 1999 records.
    filecount = kRecords - 1;
}

// A scratch program directory, current and also the data directory.
const std::string &bench_dir() {
    // The static's initializer runs on the first call only; later calls just return the path. The
    // process id in the name keeps runs at the same time apart.
    static const std::string dir = [] {
        setenv("HOARDIX_VIDEO", "headless", 1);
        platform_init("bench_collection_io");
        fs::path p =
            fs::temp_directory_path() / ("bench_collection_io." + std::to_string(getpid()));
        fs::create_directories(p);
        dos_init(p.string(), "", "");
        init_data_directories();
        return p.string();
    }();
    return dir;
}

// The directory and the records are made before the loop, so only the saving is timed.
void BM_SaveDataFile(benchmark::State &state) {
    bench_dir();
    fill_store();
    for (auto _ : state) {
        if (save_data_file(kName) != 1)
            state.SkipWithError("save failed");
    }
    state.counters["records"] = kRecords;
    // The size comes from building the bytes once more, after the loop and so outside the timing.
    state.counters["bytes"] = static_cast<double>(data_file_bytes().size());
}
BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMillisecond);

void BM_LoadDataFile(benchmark::State &state) {
    bench_dir();
    fill_store();
    // Writes the file to be loaded here, so this benchmark also works when a filter leaves the
    // save benchmark out.
    save_data_file(kName);
    for (auto _ : state) {
        // A load counts as good only if it also leaves the last index at 1998, which catches a
        // file read in part.
        if (load_data_file(kName) != 1 || filecount != kRecords - 1)
            state.SkipWithError("load failed");
    }
    state.counters["records"] = kRecords;
}
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMillisecond);

// Works on bytes in memory, so it needs no bench_dir; the bytes are built once, before the timing.
void BM_ReadBytes(benchmark::State &state) {
    fill_store();
    const std::string bytes = data_file_bytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(read_data_bytes(bytes.data(), bytes.size()));
    // Total bytes over all passes, from which the library reports a rate per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond);

void BM_WriteBytes(benchmark::State &state) {
    fill_store();
    for (auto _ : state)
        benchmark::DoNotOptimize(data_file_bytes());
}
BENCHMARK(BM_WriteBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If no benchmark that ran has called bench_dir, this call first creates the directory and
    // then removes it.
    fs::remove_all(bench_dir());
    return 0;
}

// What the user waits for in hoardix, on a collection of 1999 records (the
// most one file gives the store) in a program directory filled from the
// shipped files: opening the file with everything Open draws, stepping to
// the next record, one search criterion, and printing All to a file.
//
//   bench_actions [benchmark flags] [PROGRAM_DIRECTORY]
//   bench_actions write FILE      writes the 1999-record file and ends
//
// The program directory defaults to the shipped one of the source tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "collection/hoardix_data_file.h"
#include "collection/hoardix_finance.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "print/print.h"
#include "scroll/services.h"
#include "search/search.h"
#include "shell/main_screen.h"
#include "utils/utils.h"
#include "viewedit/viewedit.h"

using namespace hoardix;

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = MAX_RECORDS_READ;
const char *const kName = "BIG.ZDB";
std::string shipped_dir = fs::path(__FILE__).parent_path().parent_path() / "share" / "progdir";
std::string work_dir;

// Records of ordinary length and spread values, of the shipped type A.
void fill_store() {
    allocate_record_store();
    erase_data_file(0);
    std::strcpy(suppletter, "A");
    for (int i = 0; i < kRecords; ++i) {
        std::snprintf(type[i], TEXT_FIELD_SIZE, "Cent %d", i % 40);
        std::snprintf(desc[i], TEXT_FIELD_SIZE, "Indian Head %05d", (i * 7919) % 10000);
        std::snprintf(mfg[i], TEXT_FIELD_SIZE, "Mint %d", i % 3);
        std::snprintf(loc[i], TEXT_FIELD_SIZE, "Album %d page %d", i / 200, i % 50);
        std::snprintf(comment[i], COMMENT_SIZE, "a comment of ordinary length for record %d", i);
        mfgyear[i] = static_cast<std::int16_t>(1800 + i % 200);
        period[i] = static_cast<std::int16_t>(1 + i % 3);
        date[i] = static_cast<std::int16_t>(1950 + i % 50);
        cond[i] = static_cast<std::int16_t>(1 + i % 5);
        price[i] = static_cast<float>(i % 500) / 4;
        value[i] = static_cast<float>(i % 700) / 3;
        stock[i] = 1;
        pct_org[i] = 0.5f;
    }
    filecount = kRecords - 1;
}

// A scratch program directory (also the data directory) with the shipped
// files, the 1999-record file and the main screen drawn.
void setup() {
    static bool done = false;
    if (done)
        return;
    done = true;
    setenv("HOARDIX_VIDEO", "headless", 1);
    fs::path p = fs::temp_directory_path() / ("bench_actions." + std::to_string(getpid()));
    fs::create_directories(p);
    std::error_code ec;
    fs::copy(shipped_dir, p, fs::copy_options::recursive, ec);
    fs::current_path(p);
    work_dir = p.string();
    // The printer port writes here (appending), as it would to a device.
    setenv("HOARDIX_PRINTER", (p / "printer.prn").c_str(), 1);
    platform_init("bench_actions");
    init_data_directories();
    reset_print_settings();
    reset_scroll_bar();
    reset_utilities();
    fill_store();
    save_data_file(kName);
    init_graphics();
    drawmain();
    mouse_installed();
    load_mask();
    load_collname();
    showfield(40, 120, 1);
    fileloaded = 0;
    ScrollY = 418;
    ScrollPctg = 10;
}

// What Open does once the chooser gave the name: erase what is shown, read
// the file, blank the slots after it, read the type's labels and pick list,
// draw the record, the file information, the totals and the thumb.
void open_big_file() {
    MouseState(0);
    if (fileloaded == 1) {
        ShowRecord(RecordNum, 0, 0);
        ShowRecordNum(0);
        ShowFinanceData(0);
    }
    ShowFileInfo("BIG", 0);
    load_data_file(kName);
    erase_data_file(static_cast<std::int16_t>(filecount + 1));
    showfield(40, 120, 0);
    load_fieldtype("fields.00A");
    showfield(40, 120, 1);
    load_support_file("support.00A");
    RecordNum = 0;
    ShowRecord(RecordNum, 1, 0);
    ShowFileInfo("BIG", 1);
    ShowRecordNum(1);
    GlobalFinance();
    FigureFinanceData(RecordNum);
    ShowFinanceData(1);
    ScrollUpdate();
    fileloaded = 1;
    MouseState(1);
}

void BM_OpenFile(benchmark::State &state) {
    setup();
    for (auto _ : state) {
        open_big_file();
        if (filecount != kRecords - 1)
            state.SkipWithError("the file did not load");
    }
    state.counters["records"] = filecount + 1;
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond);

void BM_NextRecord(benchmark::State &state) {
    setup();
    open_big_file();
    for (auto _ : state) {
        if (RecordNum >= filecount) {
            state.PauseTiming();
            FirstLastRecord(1);
            state.ResumeTiming();
        }
        RecordPlus();
    }
}
BENCHMARK(BM_NextRecord)->Unit(benchmark::kMillisecond);

// One criterion narrows the hit list of all records: a text contained in the
// description, or an amount above a figure.
void search_once(benchmark::State &state, std::int16_t field, const char *text) {
    setup();
    open_big_file();
    int hits = 0;
    for (auto _ : state) {
        ResetSearchBase();
        std::snprintf(GlobalText, sizeof GlobalText, "%s", text);
        hits = ApplySearchCriterion(field, SEARCH_MORE);
    }
    state.counters["hits"] = hits;
}
void BM_SearchText(benchmark::State &state) {
    search_once(state, 1, "head 012");
}
void BM_SearchAmount(benchmark::State &state) {
    search_once(state, 8, "60");
}
BENCHMARK(BM_SearchText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAmount)->Unit(benchmark::kMillisecond);

// Print, All in the vertical layout with names, every byte into a file.
void BM_PrintAll(benchmark::State &state) {
    setup();
    open_big_file();
    const std::string out = work_dir + "/printout.prn";
    formatPbyte = PRINT_VERTICAL | PRINT_NAMES;
    long bytes = 0;
    for (auto _ : state) {
        print_stream = std::fopen(out.c_str(), "wb");
        if (print_stream == nullptr) {
            state.SkipWithError("cannot write the printout file");
            break;
        }
        P_All();
        bytes = std::ftell(print_stream);
        std::fclose(print_stream);
        print_stream = nullptr;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PrintAll)->Unit(benchmark::kMillisecond);

// The same job through the printer port of the platform.
void BM_PrintAllToPrinter(benchmark::State &state) {
    setup();
    open_big_file();
    const std::string out = work_dir + "/printer.prn";
    formatPbyte = PRINT_VERTICAL | PRINT_NAMES;
    for (auto _ : state) {
        state.PauseTiming();
        if (truncate(out.c_str(), 0) != 0 && errno != ENOENT)
            state.SkipWithError("cannot empty the printer file");
        state.ResumeTiming();
        P_All();
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(out));
}
BENCHMARK(BM_PrintAllToPrinter)->Unit(benchmark::kMillisecond);

// Baselines: the least work each action stands for, in the same run.

// Reading the file's bytes, without making records of them.
void BM_BaselineReadFile(benchmark::State &state) {
    setup();
    static char buf[1 << 20];
    for (auto _ : state) {
        std::FILE *f = std::fopen(kName, "rb");
        if (f == nullptr) {
            state.SkipWithError("cannot read the file");
            break;
        }
        benchmark::DoNotOptimize(std::fread(buf, 1, sizeof buf, f));
        std::fclose(f);
    }
}
BENCHMARK(BM_BaselineReadFile)->Unit(benchmark::kMillisecond);

// Thirteen texts of a record erased and drawn, as a panel refresh must.
void BM_BaselineDrawText(benchmark::State &state) {
    setup();
    int slot = 0;
    for (auto _ : state) {
        for (int row = 0; row < 13; ++row) {
            setcolor(15);
            outtextxy(180, 143 + 20 * row, desc[slot]);
            setcolor(1);
            outtextxy(180, 143 + 20 * row, desc[slot + 1]);
        }
        slot = (slot + 1) % (kRecords - 1);
    }
}
BENCHMARK(BM_BaselineDrawText)->Unit(benchmark::kMillisecond);

// A plain, case-sensitive scan of every description.
void BM_BaselineScan(benchmark::State &state) {
    setup();
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < kRecords; ++i)
            hits += std::strstr(desc[i], "Head 012") != nullptr;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_BaselineScan)->Unit(benchmark::kMillisecond);

// Writing as many bytes as Print All writes, in one piece.
void BM_BaselineWrite(benchmark::State &state) {
    setup();
    static char buf[888276];
    std::memset(buf, 'x', sizeof buf);
    const std::string out = work_dir + "/baseline.prn";
    for (auto _ : state) {
        std::FILE *f = std::fopen(out.c_str(), "wb");
        if (f == nullptr) {
            state.SkipWithError("cannot write the file");
            break;
        }
        std::fwrite(buf, 1, sizeof buf, f);
        std::fclose(f);
    }
}
BENCHMARK(BM_BaselineWrite)->Unit(benchmark::kMillisecond);

// The library sort of 1999 texts that stand in reverse order.
void BM_BaselineSort(benchmark::State &state) {
    std::vector<std::array<char, TEXT_FIELD_SIZE>> items(kRecords);
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i)
            std::snprintf(items[i].data(), TEXT_FIELD_SIZE, "Item %05d", kRecords - i);
        std::sort(items.begin(), items.end(),
                  [](const auto &a, const auto &b) { return std::strcmp(a.data(), b.data()) < 0; });
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_BaselineSort)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) {
        // The file for the whole-program figures, written by the program's
        // own writer into the current directory.
        fs::path target = fs::absolute(argv[2]);
        setenv("HOARDIX_VIDEO", "headless", 1);
        fs::current_path(target.parent_path());
        platform_init("bench_actions");
        init_data_directories();
        fill_store();
        return save_data_file(target.filename().c_str()) == 1 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        shipped_dir = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!work_dir.empty()) {
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(work_dir);
    }
    return 0;
}

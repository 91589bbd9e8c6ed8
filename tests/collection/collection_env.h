// Shared set-up of the collection tests: a scratch program directory as
// drive C:, current and also the data directory, and an allocated store.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "collection/hoardix_data_file.h"
#include "collection/record_store.h"
#include "platform/dos.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "support/store_records.h"

namespace ct {

inline std::string fresh_program_dir(const std::string &drive_a = "") {
    setenv("HOARDIX_VIDEO", "headless", 1);
    platform_init("test_collection");
    std::string dir = th::scratch_dir("prog");
    dos_init(dir, drive_a, "");
    hoardix::init_data_directories();
    allocate_record_store();
    hoardix::autobackup = 0;
    std::strcpy(suppletter, "A");
    erase_data_file(0);
    filecount = 0;
    return dir;
}

using th::put_text;

// One record as a case needs it.
struct Rec {
    const char *type = "Coin";
    const char *desc = "";
    const char *mfg = "";
    const char *loc = "";
    const char *comment = "";
    std::int16_t mfgyear = 0, period = 1, date = 0, cond = 1;
    float pct_org = 0, stock = 0, price = 0, value = 0;
};

inline void put_record(int slot, const Rec &r) {
    th::put_record(slot, r);
}

// One record's thirteen lines as the file holds them.
inline std::string
record_lines(const char *type_text, const char *desc_text = "x",
             const char *numbers = " 1 \n 1 \n 1 \n 0.000000 \n 1 \n 0.000000 \n "
                                   "0.000000 \n 0.000000 \n") {
    return std::string(type_text) + "\n" + desc_text + "\nm\nl\nc\n" + numbers;
}

} // namespace ct

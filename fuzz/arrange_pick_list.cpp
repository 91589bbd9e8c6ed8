// The pick-list editor's reader on any bytes; what DONE then writes reads
// back as the same entries at the next edit (each cut to 28 characters), and
// writing it again gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "arrange/readers.h"
#include "collection/support_files.h"
#include "fuzz_checks.h"
#include "scroll/listbox.h"

using namespace arrange;

namespace {

void check_rows() {
    must(listboxlen >= -1 && listboxlen < kMostRows);
    for (const auto &row : list1) {
        must_end_inside(row, sizeof row);
        must(std::strlen(row) <= 29);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // Rows past the list keep what they held: start from cleared rows.
    std::memset(list1, 0, sizeof list1);
    DosText in;
    dos_text_from_bytes(reinterpret_cast<const char *>(data), size, in);
    read_pick_list(in);
    check_rows();

    const std::string saved = pick_list_bytes(list1, listboxlen);
    const int last = listboxlen;
    char entries[kMostRows][40];
    std::memcpy(entries, list1, sizeof entries);
    dos_text_from_bytes(saved.data(), saved.size(), in);
    read_pick_list(in);
    check_rows();
    must(listboxlen == last);
    // Each entry is written with at most 28 characters.
    for (int k = 0; k <= last; ++k) {
        entries[k][28] = '\0';
        must(std::strcmp(list1[k], entries[k]) == 0);
    }
    must(pick_list_bytes(list1, listboxlen) == saved);
    return 0;
}

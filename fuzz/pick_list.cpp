// The spelling pick-list reader on any bytes.
#include <cstddef>
#include <cstdint>

#include "collection/hoardix_support_files.h"
#include "fuzz_checks.h"

using namespace hoardix;

// Requires maxsupport to be at least 1 even for empty input, and looks for the terminator in every
// row of support, not just the first maxsupport.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    read_support_bytes(reinterpret_cast<const char *>(data), size);
    must(maxsupport >= 1 && maxsupport <= SUPPORT_ENTRIES);
    for (const auto &entry : support)
        must_end_inside(entry, sizeof entry);
    return 0;
}

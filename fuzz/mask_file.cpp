// Any bytes as the print mask file: the reader stores at most 13 flags and
// never reads or writes outside what it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "print/print.h"

using namespace hoardix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::memset(maskdata, 0, sizeof maskdata);
    const int stored = read_mask_bytes(reinterpret_cast<const char *>(data), size);
    if (stored < 0 || stored > MASK_FIELDS)
        std::abort();
    // Flags past the ones read keep their value.
    for (int i = stored; i < MASK_FIELDS; ++i)
        if (maskdata[i] != 0)
            std::abort();
    return 0;
}

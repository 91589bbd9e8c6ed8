// The field-name file reader on any bytes.
#include <cstddef>
#include <cstdint>

#include "collection/hoardix_support_files.h"
#include "fuzz_checks.h"

using namespace hoardix;

// Runs the reader, then aborts unless dtype and every row of field hold a terminating zero within
// their own size, whatever the input's length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    read_fieldtype_bytes(reinterpret_cast<const char *>(data), size);
    must_end_inside(dtype, sizeof dtype);
    for (const auto &label : field)
        must_end_inside(label, sizeof label);
    return 0;
}

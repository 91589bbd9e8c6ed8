// The help viewer's reader on any bytes: at most 50 rows, each a text of at
// most 67 characters that ends inside its 80-byte row.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_checks.h"
#include "shell/help.h"

using namespace hoardix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::memset(helpc, 0, sizeof helpc);
    const int rows = read_help_text(reinterpret_cast<const char *>(data), size);
    must(rows >= 1 && rows <= 50);
    for (int r = 0; r < rows; ++r)
        must(strnlen(helpc[r], sizeof helpc[r]) <= 67);
    for (int r = rows; r < 60; ++r)
        must(helpc[r][0] == '\0');
    return 0;
}

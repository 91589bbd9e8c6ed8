// The printout header reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "collection/hoardix_support_files.h"
#include "fuzz_checks.h"

using namespace hoardix;

// Empties collname before the read, so no name left by an earlier input can reach the check, which
// aborts past 77 characters.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    collname[0] = '\0';
    read_collname_bytes(reinterpret_cast<const char *>(data), size);
    must(std::strlen(collname) <= 77);
    return 0;
}

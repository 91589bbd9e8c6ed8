// The collection data-file reader on any bytes, and the writer on what it
// read: a second open and save writes the same bytes as the first.
#include <cstddef>
#include <cstdint>
#include <string>

#include "collection/data_file.h"
#include "collection/record_store.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const bool ready = allocate_record_store() == 1;
    must(ready);
    const int count = read_data_bytes(reinterpret_cast<const char *>(data), size);
    must(count >= 1 && count <= MAX_RECORDS_READ);
    must(filecount == count - 1);
    must_end_inside(suppletter, sizeof suppletter);
    for (int slot = 0; slot <= filecount; ++slot) {
        must_end_inside(type[slot], TEXT_FIELD_SIZE);
        must_end_inside(desc[slot], TEXT_FIELD_SIZE);
        must_end_inside(mfg[slot], TEXT_FIELD_SIZE);
        must_end_inside(loc[slot], TEXT_FIELD_SIZE);
        must_end_inside(comment[slot], COMMENT_SIZE);
    }
    // What was read can be written and read again, and what a save wrote
    // comes out the same when opened and saved once more.
    const std::string written = data_file_bytes();
    must(read_data_bytes(written.data(), written.size()) >= 1);
    must(data_file_bytes() == written);
    return 0;
}

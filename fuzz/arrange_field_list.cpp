// The sort's reader of a type's labels on any bytes; on a field-name file
// the type editor wrote it offers exactly the thirteen labels saved.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "arrange/readers.h"
#include "collection/arrange_support_files.h"
#include "fuzz_checks.h"
#include "scroll/listbox.h"

using namespace arrange;

namespace {

void check_rows(int count) {
    must(count >= 0 && count <= kMostRows);
    must(listboxlen == count - 1);
    must_hold_rows(list1, 22);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    DosText in;
    dos_text_from_bytes(reinterpret_cast<const char *>(data), size, in);
    check_rows(read_field_list(in));

    // The same bytes edited and saved by the type editor, then sorted by.
    dos_text_from_bytes(reinterpret_cast<const char *>(data), size, in);
    read_type_labels(in);
    char labels[13][40];
    std::memcpy(labels, list1, sizeof labels);
    const std::string saved = field_file_bytes(dbtype, list1);
    dos_text_from_bytes(saved.data(), saved.size(), in);
    const int count = read_field_list(in);
    check_rows(count);
    must(count == 13);
    must_match_rows(list1, labels, 13);
    return 0;
}

// The type editor's reader of a field-name file on any bytes; what the
// editor then saves reads back the same at the next edit (the type name cut
// to 38 characters), and saving it again gives the same bytes.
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

void check_rows() {
    must_end_inside(dbtype, sizeof dbtype);
    must(listboxlen >= -1 && listboxlen < kMostRows);
    must_hold_rows(list1, 22);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    DosText in;
    dos_text_from_bytes(reinterpret_cast<const char *>(data), size, in);
    read_type_labels(in);
    check_rows();

    // Save, then the next edit of the type: it shows what was saved.
    const std::string saved = field_file_bytes(dbtype, list1);
    char name[DTYPE_SIZE];
    std::memcpy(name, dbtype, sizeof name);
    char labels[13][40];
    std::memcpy(labels, list1, sizeof labels);
    dos_text_from_bytes(saved.data(), saved.size(), in);
    read_type_labels(in);
    check_rows();
    must(listboxlen == 12);
    // The name is saved with at most 38 characters, the labels whole.
    name[38] = '\0';
    must(std::strcmp(dbtype, name) == 0);
    must_match_rows(list1, labels, 13);
    must(field_file_bytes(dbtype, list1) == saved);
    return 0;
}

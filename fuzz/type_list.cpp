// The type list as both programs read it, the free-letter choice on what was
// read, and the type name the chooser takes from a field-name file.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "collection/hoardix_support_files.h"
#include "fuzz_checks.h"

using namespace hoardix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const char *bytes = reinterpret_cast<const char *>(data);
    char letters[MAX_TYPES + 1];
    const int n = read_type_letters(bytes, size, letters);
    must(n >= 0 && n <= MAX_TYPES);
    must(std::strlen(letters) == static_cast<std::size_t>(n));

    char line[30];
    read_letter_line(bytes, size, line);
    must_end_inside(line, sizeof line);
    const char letter = first_free_letter(line);
    must(letter == 0 || (letter >= 'A' && letter <= 'Z'));
    put_letter_at_end(line, letter ? letter : 'A');
    must_end_inside(line, sizeof line);

    char name[30];
    read_type_name(bytes, size, name);
    must_end_inside(name, sizeof name);
    return 0;
}

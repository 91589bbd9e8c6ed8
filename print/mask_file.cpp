// The print mask and its file "mask.dbs" in the program directory: 13 lines,
// one flag each, in field-number order.
#include <string>

#include "collection/dos_text.h"
#include "collection/safe_write.h"
#include "print/print.h"

namespace hoardix {

std::int16_t maskdata[MASK_FIELDS] = {};

namespace {

constexpr const char *MASK_FILE = "mask.dbs";

int read_mask_text(DosText &in) {
    int stored = 0;
    std::int16_t flag = 0;
    // Numbers past the thirteenth have no flag to go to; text that is not a
    // number ends the reading, keeping the flags read before it.
    while (stored < MASK_FIELDS && dos_text_int(in, flag))
        maskdata[stored++] = flag;
    return stored;
}

} // namespace

int read_mask_bytes(const char *bytes, std::size_t size) {
    DosText in;
    dos_text_from_bytes(bytes, size, in);
    return read_mask_text(in);
}

void load_mask() {
    DosText in;
    if (!dos_text_open(MASK_FILE, in))
        return; // no file: the flags stay as they are
    read_mask_text(in);
}

void write_mask() {
    std::string text;
    for (int i = 0; i < MASK_FIELDS; ++i)
        text += std::to_string(maskdata[i]) + "\r\n";
    // Write errors are not looked at; the old file then stays whole.
    safe_write_file(MASK_FILE, text);
}

} // namespace hoardix

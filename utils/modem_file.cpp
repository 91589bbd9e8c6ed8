// The modem file: the records of the last search as a readable list, one
// line per field with the field's label, for sending elsewhere.
#include "collection/hoardix_fields.h"
#include "utils/utils.h"

#include <cstring>
#include <string>

#include "collection/dos_text.h"
#include "collection/hoardix_support_files.h"
#include "collection/record_store.h"
#include "print/print.h"
#include "scroll/hoardix_file_chooser.h"
#include "scroll/hoardix_messages.h"
#include "scroll/windows.h"
#include "utils/util_internal.h"
#include "viewedit/viewedit.h"

namespace hoardix {

void PrintDiskRecord(std::string &out, std::int16_t slot, std::int16_t mask) {
    if (type != nullptr && slot >= 0 && slot < STORE_SLOTS) {
        for (int n = 1; n <= FIELD_COUNT; ++n) {
            // Only a flag of exactly 1 selects a field.
            if (mask != 0 && maskdata[n - 1] != 1)
                continue;
            out += std::string(field[n - 1], strnlen(field[n - 1], FIELD_LABEL_SIZE));
            out += ' ';
            out += field_text(slot_fields(slot), n);
            out += "\r\n";
        }
    }
    out += "\r\n\r\n";
}

std::string modem_file_bytes() {
    std::string out;
    // The mask always applies here, whatever the print mask condition.
    for (const int slot : utl::hit_slots())
        PrintDiskRecord(out, static_cast<std::int16_t>(slot), 1);
    return out;
}

void CopytoModemFile() {
    const char *answer = UserFilename();
    if (answer == nullptr || answer[0] == '*' || answer[0] == '\0')
        return;
    const std::string name = std::string(answer, strnlen(answer, 8)) + ".MOD";
    if (!utl::write_data_file(name.c_str(), modem_file_bytes())) {
        tell_not_written(name.c_str());
        return;
    }
    utl::tell_saved(name.c_str());
}

} // namespace hoardix

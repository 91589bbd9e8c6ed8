// The modem file: the records of the last search as a readable list, one
// line per field with the field's label, for sending elsewhere.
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

namespace {

// A buffer's text, never read past its end.
std::string text_of(const char *text, std::size_t size) {
    return std::string(text, strnlen(text, size));
}

void put_text_line(std::string &out, int n, const std::string &text) {
    out += text_of(field[n - 1], FIELD_LABEL_SIZE);
    out += ' ';
    out += text;
    out += "\r\n";
}

void put_number_line(std::string &out, int n, int number) {
    dos_printf(out, "%s %d\r\n", text_of(field[n - 1], FIELD_LABEL_SIZE).c_str(), number);
}

void put_amount_line(std::string &out, int n, float amount) {
    dos_printf(out, "%s %10.2f\r\n", text_of(field[n - 1], FIELD_LABEL_SIZE).c_str(),
               static_cast<double>(amount));
}

} // namespace

void PrintDiskRecord(std::string &out, std::int16_t slot, std::int16_t mask) {
    if (type != nullptr && slot >= 0 && slot < STORE_SLOTS) {
        for (int n = 1; n <= FIELD_COUNT; ++n) {
            // Only a flag of exactly 1 selects a field.
            if (mask != 0 && maskdata[n - 1] != 1)
                continue;
            switch (n) {
            case 1:
                put_text_line(out, n, text_of(type[slot], TEXT_FIELD_SIZE));
                break;
            case 2:
                put_text_line(out, n, text_of(desc[slot], TEXT_FIELD_SIZE));
                break;
            case 3:
                put_number_line(out, n, mfgyear[slot]);
                break;
            case 4:
                put_text_line(out, n, get_period(slot));
                break;
            case 5:
                put_text_line(out, n, text_of(mfg[slot], TEXT_FIELD_SIZE));
                break;
            case 6:
                put_amount_line(out, n, pct_org[slot]);
                break;
            case 7:
                put_text_line(out, n, get_condition(slot));
                break;
            case 8:
                put_number_line(out, n, date[slot]);
                break;
            case 9:
                put_amount_line(out, n, price[slot]);
                break;
            case 10:
                put_amount_line(out, n, value[slot]);
                break;
            case 11:
                put_text_line(out, n, text_of(loc[slot], TEXT_FIELD_SIZE));
                break;
            case 12:
                put_amount_line(out, n, stock[slot]);
                break;
            case 13:
                put_text_line(out, n, text_of(comment[slot], COMMENT_SIZE));
                break;
            default:
                break;
            }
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

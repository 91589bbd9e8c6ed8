// The comma-separated export of the whole collection, with quoted texts,
// for other programs.
#include "utils/utils.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "collection/dos_text.h"
#include "collection/record_store.h"
#include "scroll/hoardix_messages.h"
#include "scroll/windows.h"
#include "utils/util_internal.h"

namespace hoardix {

namespace {

// A text between double quotes and a comma; quotes and commas inside are
// written as they are.
void put_quoted(std::string &out, const char *text, std::size_t size) {
    out += '"';
    out.append(text, strnlen(text, size));
    out += "\",";
}

} // namespace

std::string dbf_export_name(const char *name) {
    std::string base;
    if (name != nullptr)
        for (int i = 0; i < 15 && name[i] != '\0' && name[i] != '.'; ++i)
            base += name[i];
    return base + ".DBF";
}

std::string dbf_file_bytes() {
    std::string out;
    if (type == nullptr)
        return out;
    const int last = filecount < STORE_SLOTS ? filecount : STORE_SLOTS - 1;
    // The present records only, by the rule the collection file is saved by.
    for (int slot = 0; slot <= last; ++slot) {
        if (!record_present(slot))
            continue;
        put_quoted(out, type[slot], TEXT_FIELD_SIZE);
        put_quoted(out, desc[slot], TEXT_FIELD_SIZE);
        put_quoted(out, mfg[slot], TEXT_FIELD_SIZE);
        put_quoted(out, loc[slot], TEXT_FIELD_SIZE);
        put_quoted(out, comment[slot], COMMENT_SIZE);
        dos_printf(out, "%d,", mfgyear[slot]);
        dos_printf(out, "%d,", period[slot]);
        dos_printf(out, "%d,", date[slot]);
        dos_printf(out, "%7.2f,", static_cast<double>(pct_org[slot]));
        dos_printf(out, "%d,", cond[slot]);
        dos_printf(out, "%7.2f,", static_cast<double>(stock[slot]));
        dos_printf(out, "%7.2f,", static_cast<double>(price[slot]));
        dos_printf(out, "%7.2f\r\n", static_cast<double>(value[slot]));
    }
    return out;
}

std::int16_t SaveDBFDataFile(const char *name) {
    const std::string export_name = dbf_export_name(name);
    if (!utl::write_data_file(export_name.c_str(), dbf_file_bytes())) {
        tell_not_written(export_name.c_str());
        return 0;
    }
    char message[64];
    std::snprintf(message, sizeof message, "File %s saved to Disk", export_name.c_str());
    MsgDialog(message);
    return 1;
}

} // namespace hoardix

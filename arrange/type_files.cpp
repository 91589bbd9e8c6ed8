#include "arrange/type_files.h"

#include <string>

#include "collection/arrange_support_files.h"
#include "collection/dos_text.h"
#include "collection/safe_write.h"
#include "platform/file_names.h"
#include "platform/platform.h"
#include "scroll/listbox.h"

namespace arrange {

void SaveField(const char *name) {
    if (!dos_plain_name(name) || safe_write_file(name, field_file_bytes(dbtype, list1)) != 1)
        fatal_exit(1, "Error writing support file " + std::string(name ? name : "") + "\n");
}

void SaveSupports(const char *name) {
    if (!dos_plain_name(name) || safe_write_file(name, pick_list_bytes(list1, listboxlen)) != 1)
        fatal_exit(1, "Error writing Pick List File...\n");
}

} // namespace arrange

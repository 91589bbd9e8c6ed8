/*
 * Lets only names that pass dos_plain_name through to the shared data-file reader, writer and risk
 * check.
 */
#include "collection/arrange_data_file.h"
#include "collection/data_file.h"
#include "platform/file_names.h"

#include <cstring>

namespace arrange {

char filename[FILENAME_SIZE] = {};

std::int16_t read_data_file() {
    FileBytes file;
    return dos_plain_name(filename) && read_data_file_here(filename, file) ? 1 : 0;
}

std::int16_t save_data_file(const char *name) {
    if (!dos_plain_name(name))
        return 0;
    // The strcmp is exact, so a name differing only in case does not become the store's file.
    return write_data_file_here(name, std::strcmp(name, filename) == 0);
}

ReplaceRisk replace_risk(const char *name) {
    return dos_plain_name(name) ? replace_risk_here(name) : ReplaceRisk::none;
}

} // namespace arrange

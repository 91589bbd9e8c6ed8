/*
 * Each function makes one call that reports by its return value and turns a failure into
 * fatal_exit with its message. Callers such as NewType can therefore run several in a row without
 * testing results.
 */
#include "arrange/type_files.h"

#include <string>

#include "collection/arrange_data_file.h"
#include "collection/arrange_support_files.h"
#include "collection/dos_text.h"
#include "collection/safe_write.h"
#include "platform/file_names.h"
#include "platform/platform.h"
#include "scroll/listbox.h"

namespace arrange {

void load_data_file() {
    if (!read_data_file())
        fatal_exit(1, "...Filename Error!\n\n");
}

void getsuppletters() {
    if (!read_type_list())
        fatal_exit(1, "SUPPORT.000 File is Missing. Cannot read..\n");
}

void writesuppletters() {
    if (!write_type_list())
        fatal_exit(1, "SUPPORT.000 File is Missing. Cannot Write..\n");
}

void AssignNewLetter() {
    if (!pick_new_letter())
        fatal_exit(2, "You already have the Maximum number of Collection Types\n"
                      "allowable for this directory or disk. Please make a new\n"
                      "directory for Hoardix! and copy the distribution disk\n"
                      "contents into it. (You may alternately run INSTALL to a new\n"
                      "subdirectory to do this.) You will then have 26 more types\n"
                      "to work with.\n");
}

void SaveField(const char *name) {
    // The name is tested first, so a rejected one never reaches safe_write_file but ends with the
    // same message. A null name is shown as empty text, since a std::string cannot be built from a
    // null pointer.
    if (!dos_plain_name(name) || safe_write_file(name, field_file_bytes(dbtype, list1)) != 1)
        fatal_exit(1, "Error writing support file " + std::string(name ? name : "") + "\n");
}

// Takes its rows from list1 as SaveField does, so what list1 holds at the call decides what is
// written.
void SaveSupports(const char *name) {
    if (!dos_plain_name(name) || safe_write_file(name, pick_list_bytes(list1, listboxlen)) != 1)
        fatal_exit(1, "Error writing Pick List File...\n");
}

} // namespace arrange

/*
 * Lists the data files of the current directory, so the drive and directory must be set before a
 * call. Base names and the scan both build on data_file_names. The scan fills list1 for display
 * and scanned with the whole names in the same order, so a row number finds its file until the
 * next scan.
 */
#include "scroll/datafiles.h"

#include <cstring>

#include "collection/text_copy.h"
#include "platform/dos.h"
#include "scroll/listbox.h"

namespace {

// The whole names of the rows of the last scan.
std::vector<std::string> scanned;

} // namespace

std::vector<std::string> data_file_names() {
    std::vector<std::string> names;
    for (const std::string &name : dos_find_files("*.zdb"))
        if (dos_listed_data_file_name(name))
            names.push_back(name);
    return names;
}

std::vector<std::string> data_file_bases() {
    std::vector<std::string> bases;
    for (const std::string &name : data_file_names())
        bases.push_back(name.substr(0, name.size() - 4));
    return bases;
}

void scan_data_files() {
    std::memset(list1, 0, sizeof list1);
    scanned.clear();
    int n = 1;
    for (const std::string &name : data_file_names()) {
        copy_text(list1[n - 1], sizeof list1[n - 1], name.substr(0, name.size() - 4).c_str());
        scanned.push_back(name);
        ++n;
        if (n > 99)
            break;
    }
    // n is one more than the number of files: three files end with n at 4 and listboxlen at 2.
    listboxlen = static_cast<std::int16_t>(n - 2);
}

const char *scanned_file_name(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= scanned.size())
        return "";
    return scanned[static_cast<std::size_t>(row)].c_str();
}

std::string shown_path(const char *path) {
    return std::string(path).substr(0, 29);
}

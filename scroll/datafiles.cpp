#include "scroll/datafiles.h"

#include <cstring>

#include "platform/dos.h"
#include "scroll/listbox.h"

std::vector<std::string> data_file_bases() {
    std::vector<std::string> bases;
    for (const std::string &name : dos_find_files("*.zdb")) {
        if (name.size() <= 1 || name.size() < 5)
            continue;
        std::string base = name.substr(0, name.size() - 4);
        if (base.empty() || base.size() > 8)
            continue;
        bases.push_back(base);
    }
    return bases;
}

void scan_data_files() {
    std::memset(list1, 0, sizeof list1);
    int n = 1;
    for (const std::string &base : data_file_bases()) {
        copy_cut(list1[n - 1], sizeof list1[n - 1], base.c_str());
        ++n;
        if (n > 99)
            break;
    }
    listboxlen = static_cast<std::int16_t>(n - 2);
}

void copy_cut(char *buffer, std::size_t size, const char *text) {
    if (size == 0)
        return;
    const std::size_t n = strnlen(text, size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

std::string shown_path(const char *path) {
    return std::string(path).substr(0, 29);
}

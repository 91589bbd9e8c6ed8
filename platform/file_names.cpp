#include "platform/file_names.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

bool dos_same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool dos_plain_name(const char *name) {
    if (name == nullptr || *name == '\0')
        return false;
    std::string_view n(name);
    if (n == "." || n == "..")
        return false;
    for (char c : n)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32)
            return false;
    return true;
}

std::string host_find_entry(const std::string &dir, std::string_view name, bool want_dir) {
    std::error_code ec;
    std::string found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (!dos_same_name(n, name))
            continue;
        std::error_code ec2;
        if (want_dir && !it->is_directory(ec2))
            continue;
        if (n == name)
            return n;
        if (found.empty() || n < found)
            found = n;
    }
    return found;
}

std::string host_resolve(const char *name) {
    if (name == nullptr)
        return "";
    if (!dos_plain_name(name))
        return name;
    // The working directory follows the current drive and directory (a
    // drive without a disk leaves it in a directory that lists nothing).
    const std::string found = host_find_entry(".", name, false);
    return found.empty() ? std::string(name) : found;
}

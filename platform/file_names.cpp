#include "platform/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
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
    // Rank 0: exact spelling, 1: another spelling; +2 when not a regular
    // file, so that a FIFO, a device or a directory of that name never hides
    // a file of another spelling.
    std::string found;
    int found_rank = 4;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (!dos_same_name(n, name))
            continue;
        std::error_code ec2;
        if (want_dir && !it->is_directory(ec2))
            continue;
        const int rank = (n == name ? 0 : 1) + (want_dir || it->is_regular_file(ec2) ? 0 : 2);
        if (rank < found_rank || (rank == found_rank && n < found)) {
            found = n;
            found_rank = rank;
        }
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

int dos_open_regular(const char *path) {
    if (path == nullptr || *path == '\0')
        return -1;
    // Without O_NONBLOCK the open of a FIFO waits for a writer.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool dos_name_character(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 33 && u <= 126 && std::strchr("./\\:*?\"<>|", c) == nullptr;
}

bool dos_listed_data_file_name(std::string_view name) {
    constexpr std::string_view ending = ".zdb";
    if (name.size() <= ending.size() || name.size() > ending.size() + LISTED_BASE_MOST)
        return false;
    return dos_same_name(name.substr(name.size() - ending.size()), ending);
}

bool dos_typed_base_name(std::string_view base) {
    if (base.size() < TYPED_BASE_FEWEST || base.size() > TYPED_BASE_MOST)
        return false;
    for (char c : base)
        if (!dos_name_character(c))
            return false;
    return true;
}

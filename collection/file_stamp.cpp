/*
 * Takes a snapshot of a file's identity, size and times, from an open descriptor or a path, and
 * compares two such snapshots. A failed stat call gives an empty stamp instead of an error.
 */
#include "collection/file_stamp.h"

#include <sys/stat.h>

namespace {

FileStamp from_stat(const struct stat &st) {
    FileStamp s;
    s.known = true;
    s.regular = S_ISREG(st.st_mode);
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    s.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.changed_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

} // namespace

FileStamp stamp_of_descriptor(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return {};
    return from_stat(st);
}

FileStamp stamp_at(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return from_stat(st);
}

bool same_file(const FileStamp &a, const FileStamp &b) {
    // A stamp whose known is false matches nothing, not even itself.
    return a.known && b.known && a.device == b.device && a.inode == b.inode;
}

bool unchanged(const FileStamp &a, const FileStamp &b) {
    // The change time also shows a rewrite of equal size whose modification time was set back.
    return same_file(a, b) && a.size == b.size && a.modified_ns == b.modified_ns &&
           a.changed_ns == b.changed_ns;
}

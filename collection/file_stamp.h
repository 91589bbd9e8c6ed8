// What tells one state of a file on disk from another: the file itself
// (device and inode), its size, its modification time and its change time.
// A file replaced by a rename has another inode; one written in place
// another size or time. The modification time can be set back (a copy that
// keeps times does so), the change time cannot: every write, and every
// setting of the times, owner or mode, moves it on.
#pragma once

#include <cstdint>
#include <string>

struct FileStamp {
    bool known = false; // false: no file (or it could not be looked at)
    bool regular = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
};

// The stamp of an open file, and of the file at a path (following links).
FileStamp stamp_of_descriptor(int fd);
FileStamp stamp_at(const std::string &path);

// The same file (device and inode), whatever happened to it since.
bool same_file(const FileStamp &a, const FileStamp &b);
// The same file, neither written nor replaced since (nor its times, owner
// or mode set).
bool unchanged(const FileStamp &a, const FileStamp &b);

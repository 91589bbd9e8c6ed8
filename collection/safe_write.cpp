#include "collection/safe_write.h"

#include "platform/file_names.h"
#include "platform/storage.h"
#include "platform/test_hooks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

bool write_all(int fd, const char *bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The directory part of a path ("." for a plain name).
std::string directory_of(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string base_of(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary of a write of the file named base: "." + base + "." and
// the six letters or digits mkstemp puts in place of its XXXXXX.
bool temporary_of(const std::string &entry, const std::string &base) {
    if (entry.size() != base.size() + 8 || entry[0] != '.' ||
        entry.compare(1, base.size(), base) != 0 || entry[base.size() + 1] != '.')
        return false;
    for (std::size_t i = base.size() + 2; i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes what earlier writes of the file left behind when they were killed
// before the rename: every temporary of that file that no living writer
// holds. A writer keeps an exclusive lock on its temporary until the rename
// is done, and the lock goes with the process, so a temporary that can be
// locked is stale.
void remove_stale_temporaries(const std::string &dir, const std::string &base) {
    DIR *d = ::opendir(dir.c_str());
    if (d == nullptr)
        return;
    std::vector<std::string> stale;
    while (const dirent *e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (!temporary_of(entry, base))
            continue;
        const std::string path = (dir == "." ? std::string() : dir + "/") + entry;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            stale.push_back(path);
        ::close(fd);
    }
    ::closedir(d);
    for (const std::string &path : stale)
        ::unlink(path.c_str());
}

void sync_directory(const std::string &dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd); // the rename is already done; a failure here loses nothing
    ::close(fd);
}

std::string in_directory(const std::string &dir, const std::string &name) {
    if (dir == ".")
        return name;
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// The whole copy of the old bytes that a write in place keeps beside the
// file (the inode of the file in its name, so that it is never taken for the
// copy of another file of that name) until the new bytes are on the disk.
std::string kept_copy_of(const std::string &path, ino_t inode) {
    return in_directory(directory_of(path),
                        "." + base_of(path) + "." + std::to_string(inode) + ".old");
}

// Where a write of a name goes: the file itself, or the file at the end of
// its chain of symbolic links.
struct Destination {
    std::string path;
    bool exists = false;
    struct stat st {};
};

// True when the folder dir lies inside the folder root (or is it).
bool inside_folder(const std::string &root, const std::string &dir) {
    char *r = ::realpath(root.c_str(), nullptr);
    char *d = ::realpath(dir.c_str(), nullptr);
    bool inside = false;
    if (r != nullptr && d != nullptr) {
        const std::string rs = r, ds = d;
        inside = ds == rs || ds.starts_with(rs == "/" ? rs : rs + "/");
    }
    std::free(r);
    std::free(d);
    return inside;
}

// Follows the links of path to the file they lead to. A link that leads to
// no file leads to the file that the write makes, but only inside the
// folder of path: the file is the user's where the user's link points at
// one, and a name given to the program never makes a file elsewhere. False
// when that is not so, or for a loop of links.
bool follow_links(const std::string &path, Destination &out) {
    std::string at = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return false;
            out.path = at;
            out.exists = false;
            return hop == 0 || inside_folder(directory_of(path), directory_of(at));
        }
        if (!S_ISLNK(st.st_mode)) {
            out.path = at;
            out.exists = true;
            out.st = st;
            return true;
        }
        std::vector<char> text(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t n = ::readlink(at.c_str(), text.data(), text.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= text.size())
            return false;
        const std::string to(text.data(), static_cast<std::size_t>(n));
        at = to[0] == '/' ? to : in_directory(directory_of(at), to);
    }
    return false;
}

// Gives the new file fd the owner and group of the file it replaces, as far
// as the system lets the user: root keeps both; another user may only keep a
// group that user belongs to, and keeps that at least.
void keep_owner(int fd, const struct stat &old) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid)
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return;
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // The group is not one of the user's: the new file keeps the
        // user's, with the old file's mode.
    }
}

// Copies the whole of from over to (from the start, cutting to to the
// length of from) and flushes it to the disk.
bool copy_over(int from, int to) {
    std::vector<char> chunk(1 << 16);
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(from, chunk.data(), chunk.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (::lseek(to, at, SEEK_SET) != at ||
            !write_all(to, chunk.data(), static_cast<std::size_t>(n)))
            return false;
        at += n;
    }
    return ::ftruncate(to, at) == 0 && ::fsync(to) == 0;
}

enum class PutRight : std::uint8_t {
    nothing, // no write of the file was cut short
    done,    // one was, and the old bytes are back
    writing, // a write of it is going on now
    cannot,  // one was, and the old bytes cannot be put back now
};

// Puts right a write in place of the file at path (no link) that was cut
// short: the copy of the old bytes it left goes back over the file, and
// then away. kept_fd, when given, receives a descriptor of that copy for
// reading when the result is writing or cannot; the caller closes it.
PutRight put_right_cut_write(const std::string &path, int *kept_fd = nullptr) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return PutRight::nothing;
    const std::string kept = kept_copy_of(path, st.st_ino);
    const int from = ::open(kept.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (from < 0)
        return errno == ENOENT ? PutRight::nothing : PutRight::cannot;
    struct stat copy {};
    if (::fstat(from, &copy) != 0 || !S_ISREG(copy.st_mode)) {
        ::close(from);
        return PutRight::nothing;
    }
    // The writer holds the copy locked until its new bytes are on the disk.
    PutRight result = PutRight::writing;
    if (::flock(from, LOCK_EX | LOCK_NB) == 0) {
        result = PutRight::cannot;
        const int to = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat now {};
        if (to >= 0 && ::fstat(to, &now) == 0 && now.st_ino == st.st_ino &&
            now.st_dev == st.st_dev && copy_over(from, to)) {
            ::unlink(kept.c_str());
            sync_directory(directory_of(path));
            result = PutRight::done;
        }
        if (to >= 0)
            ::close(to);
    }
    if (kept_fd != nullptr && (result == PutRight::writing || result == PutRight::cannot)) {
        const int flags = ::fcntl(from, F_GETFL);
        if (flags >= 0)
            ::fcntl(from, F_SETFL, flags & ~O_NONBLOCK);
        *kept_fd = from;
    } else {
        ::close(from);
    }
    return result;
}

using Fill = std::function<bool(int fd, bool full)>;

// Writes the new bytes over the file itself, so that every other hard link
// of it shows them too. A whole, flushed copy of the old bytes stays beside
// it until the new bytes are flushed: a failed write puts the old bytes back
// at once, and a write cut short by a kill or a crash is put right by the
// next read or write of the file (put_right_cut_write).
std::int16_t write_in_place(const Destination &d, const Fill &fill, WriteFault fault,
                            FileStamp *written) {
    const int fd = ::open(d.path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat st {};
    // One writer at a time: another that writes it now holds the lock.
    if (::fstat(fd, &st) != 0 || st.st_ino != d.st.st_ino || st.st_dev != d.st.st_dev ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return 0;
    }
    const std::string dir = directory_of(d.path);
    std::string temp = in_directory(dir, "." + base_of(d.path) + ".XXXXXX");
    std::vector<char> templ(temp.begin(), temp.end());
    templ.push_back('\0');
    const int copy = ::mkstemp(templ.data());
    if (copy < 0) {
        ::close(fd);
        return 0;
    }
    temp = templ.data();
    ::flock(copy, LOCK_EX);
    const std::string kept = kept_copy_of(d.path, st.st_ino);
    // The copy, readable by whoever may read the file, is whole before it
    // takes its name: a copy of that name is always whole.
    keep_owner(copy, st);
    if (!copy_over(fd, copy) || ::fchmod(copy, st.st_mode & 07777) != 0 ||
        ::rename(temp.c_str(), kept.c_str()) != 0) {
        ::unlink(temp.c_str());
        ::close(copy);
        ::close(fd);
        return 0;
    }
    sync_directory(dir);

    // A kill in the middle of the new bytes, as a crash would come.
    const bool half = fault == WriteFault::full || fault == WriteFault::kill;
    bool ok = ::lseek(fd, 0, SEEK_SET) == 0 && fill(fd, half) && !half;
    if (fault == WriteFault::kill) {
        ::fsync(fd);
        std::raise(SIGKILL);
    }
    if (ok) {
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        ok = end >= 0 && ::ftruncate(fd, end) == 0 && ::fsync(fd) == 0;
    }
    // A failed write gives the old bytes back; should even that fail, the
    // copy stays for the next read or write to put back.
    if (ok || copy_over(copy, fd)) {
        ::unlink(kept.c_str());
        sync_directory(dir);
    }
    if (ok && written != nullptr)
        *written = stamp_of_descriptor(fd);
    ::close(copy);
    ::close(fd);
    return ok && platform_file_saved(d.path.c_str()) ? 1 : 0;
}

// Writes a new file through fill (true when all of it went in; full: stop
// half-way, as a disk that fills up) and puts it in the place of name: a
// new file beside the old one renamed over it, or, for a file with other
// hard links, the new bytes written over the file itself.
std::int16_t replace_file(const char *name, const Fill &fill, FileStamp *written) {
    if (name == nullptr || name[0] == '\0')
        return 0;
    const std::string given = std::strchr(name, '/') ? std::string(name) : host_resolve(name);
    const std::string given_base = base_of(given);
    if (given_base.empty() || given_base == "." || given_base == "..")
        return 0;
    // Through the links: the link stays a link, its file takes the bytes.
    Destination d;
    if (!follow_links(given, d))
        return 0;
    const std::string path = d.path;
    const std::string base = base_of(path);
    if (base.empty() || base == "." || base == "..")
        return 0;

    mode_t mode;
    if (d.exists) {
        if (!S_ISREG(d.st.st_mode))
            return 0;
        // A file without any write permission is read-only, as the old
        // attribute was: it cannot be replaced.
        if ((d.st.st_mode & 0222) == 0)
            return 0;
        mode = d.st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    // Fault injection of the reliability tests (HOARDIX_WRITE_FAULT, see
    // platform/test_hooks.h): a directory that cannot be written, a disk that
    // fills up half-way, a kill between the write and the rename.
    const WriteFault fault = platform_write_fault(name);
    if (fault == WriteFault::readonly)
        return 0;

    const std::string dir = directory_of(path);
    // First, so that the space they hold is free for this write.
    remove_stale_temporaries(dir, base);
    if (d.exists) {
        // An earlier write in place of this file, cut short, is put right
        // first; while another one is going on, nothing is written.
        const PutRight earlier = put_right_cut_write(path);
        if (earlier == PutRight::writing || earlier == PutRight::cannot)
            return 0;
        if (earlier == PutRight::done && ::stat(path.c_str(), &d.st) != 0)
            return 0;
        // Another name of the same file would keep the old bytes if a new
        // file took this one's place.
        if (d.st.st_nlink > 1)
            return write_in_place(d, fill, fault, written);
    }

    std::string temp = in_directory(dir, "." + base + ".XXXXXX");
    std::vector<char> templ(temp.begin(), temp.end());
    templ.push_back('\0');
    const int fd = ::mkstemp(templ.data());
    if (fd < 0)
        return 0;
    temp = templ.data();
    // Held until the rename: another writer of this file then knows the
    // temporary is in use.
    ::flock(fd, LOCK_EX);

    const bool full = fault == WriteFault::full;
    bool ok = fill(fd, full) && !full;
    // The owner before the mode: a change of owner clears the set-id bits.
    if (ok && d.exists)
        keep_owner(fd, d.st);
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (ok && fault == WriteFault::kill)
        std::raise(SIGKILL);
    if (ok)
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    // The stamp of the file in its place: the rename itself moves the
    // change time on.
    if (ok && written != nullptr)
        *written = stamp_of_descriptor(fd);
    // Everything is on the disk already (fsync): closing loses nothing.
    ::close(fd);
    if (!ok)
        return 0;
    sync_directory(dir);
    return platform_file_saved(path.c_str()) ? 1 : 0;
}

} // namespace

std::int16_t safe_write_file(const char *name, const std::string &bytes, FileStamp *written) {
    return replace_file(
        name,
        [&](int fd, bool full) {
            return write_all(fd, bytes.data(), full ? bytes.size() / 2 : bytes.size());
        },
        written);
}

int open_whole_file(const char *path, FileStamp &stamp) {
    const int fd = dos_open_regular(path);
    if (fd < 0)
        return -1;
    stamp = stamp_of_descriptor(fd);
    char *real = ::realpath(path, nullptr);
    if (real == nullptr)
        return fd;
    int kept = -1;
    const PutRight earlier = put_right_cut_write(real, &kept);
    std::free(real);
    if (earlier == PutRight::nothing)
        return fd;
    ::close(fd);
    if (earlier == PutRight::done) {
        const int again = dos_open_regular(path);
        if (again >= 0)
            stamp = stamp_of_descriptor(again);
        return again;
    }
    // The old bytes, whole, while the file itself is being written or cannot
    // be put right now; the stamp stays the file's, which a finished write
    // then changes.
    return kept;
}

std::int16_t safe_copy_file(const char *name, const char *source, const FileStamp &expected) {
    const std::string from = std::strchr(source, '/') ? std::string(source) : host_resolve(source);
    FileStamp now;
    const int in = open_whole_file(from.c_str(), now);
    if (in < 0)
        return 0;
    if (!unchanged(now, expected)) {
        ::close(in);
        return 0;
    }
    const std::int16_t result = replace_file(
        name,
        [&](int fd, bool full) {
            const std::int64_t most = full ? expected.size / 2 : expected.size;
            std::int64_t done = 0;
            std::vector<char> chunk(1 << 16);
            while (done < most) {
                const std::size_t want = static_cast<std::size_t>(
                    std::min<std::int64_t>(most - done, static_cast<std::int64_t>(chunk.size())));
                const ssize_t n = ::read(in, chunk.data(), want);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return false; // the file became shorter: no whole copy
                if (!write_all(fd, chunk.data(), static_cast<std::size_t>(n)))
                    return false;
                done += n;
            }
            return true;
        },
        nullptr);
    ::close(in);
    return result;
}

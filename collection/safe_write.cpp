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
#include <csignal>
#include <cstdio>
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

// Writes a new file through fill (true when all of it went in; full: stop
// half-way, as a disk that fills up) and renames it over name.
std::int16_t replace_file(const char *name, const std::function<bool(int fd, bool full)> &fill,
                          FileStamp *written) {
    if (name == nullptr || name[0] == '\0')
        return 0;
    const std::string path = std::strchr(name, '/') ? std::string(name) : host_resolve(name);
    const std::string base = base_of(path);
    if (base.empty() || base == "." || base == "..")
        return 0;

    mode_t mode;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            return 0;
        // A file without any write permission is read-only, as the old
        // attribute was: it cannot be replaced.
        if ((old.st_mode & 0222) == 0)
            return 0;
        mode = old.st_mode & 07777;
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
    std::string temp = (dir == "." ? std::string() : dir + "/") + "." + base + ".XXXXXX";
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
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (ok && fault == WriteFault::kill)
        std::raise(SIGKILL);
    // The stamp the file will have once renamed: the rename changes neither
    // the file nor its time.
    if (ok && written != nullptr)
        *written = stamp_of_descriptor(fd);
    if (ok)
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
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

std::int16_t safe_copy_file(const char *name, const char *source, const FileStamp &expected) {
    const std::string from = std::strchr(source, '/') ? std::string(source) : host_resolve(source);
    const int in = dos_open_regular(from.c_str());
    if (in < 0)
        return 0;
    if (!unchanged(stamp_of_descriptor(in), expected)) {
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

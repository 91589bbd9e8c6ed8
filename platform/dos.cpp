// The DOS drive model on top of host directories.
#include "platform/dos.h"

#include "platform/internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// A:, B: and C:, and D: once a folder was given to it (dos_drive_for_folder).
constexpr int kDrives = 4;
int drive_count = 3;

struct Drive {
    std::string root;             // host directory; empty: no disk
    std::vector<std::string> dir; // components below the root, host spelling
    bool too_long = false;        // its folder's path is beyond what the system takes
};
// Function-local statics, ready even for a caller in another file's static
// initialisation.
Drive *drives() {
    static Drive d[kDrives];
    return d;
}
std::string &program_dir() {
    static std::string dir;
    return dir;
}
// Index of the current drive. dos_setdisk ignores numbers outside 0 to kDrives - 1, so it can
// index drives() without a check.
int current = 2;
// An open handle of a directory that no longer exists: the host's working
// directory while a drive without a disk is current, so that a plain file
// name can neither be opened nor created.
int void_fd = -1;

bool has_disk(int d) {
    if (d < 0 || d >= drive_count || drives()[d].root.empty())
        return false;
    std::error_code ec;
    return fs::is_directory(drives()[d].root, ec);
}

std::string host_path(int d, const std::vector<std::string> &dir) {
    fs::path p(drives()[d].root);
    for (const std::string &c : dir)
        p /= c;
    return p.string();
}

// Resolves symbolic links before comparing, so a link that leads out of the drive is refused. The
// character after the common prefix must be a slash: with root /data/a, the path /data/ab is
// outside although its text begins alike. A root that itself ends in a slash needs no such test.
bool inside_root(int d, const fs::path &p) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(p, ec);
    if (ec)
        return false;
    std::string r = drives()[d].root, s = real.string();
    return s == r || (s.size() > r.size() && s.compare(0, r.size(), r) == 0 &&
                      (r.back() == '/' || s[r.size()] == '/'));
}

void enter_void() {
    if (void_fd < 0) {
        // The directory is opened and then removed. The descriptor keeps it reachable, but as it
        // has no name left nothing can be created in it. The descriptor stays open and serves
        // later calls.
        char templ[] = "/tmp/hoardix-nodisk-XXXXXX";
        if (mkdtemp(templ) == nullptr)
            return;
        void_fd = open(templ, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        rmdir(templ);
        if (void_fd < 0)
            return;
    }
    if (fchdir(void_fd) != 0) {
        // Nothing better is left: the working directory stays as it was.
    }
}

// The host's working directory follows the current drive and directory.
void sync_host_dir() {
    if (!has_disk(current) || chdir(host_path(current, drives()[current].dir).c_str()) != 0)
        enter_void();
}

int drive_of_letter(char c) {
    int u = std::toupper(static_cast<unsigned char>(c));
    return (u >= 'A' && u <= 'Z') ? u - 'A' : -1;
}

// DOS wildcard match of one part of a name: '*' takes the rest, '?' one
// character (or none at the end of the part).
bool match_part(std::string_view pat, std::string_view s) {
    std::size_t i = 0;
    for (; i < pat.size(); ++i) {
        char p = pat[i];
        // Whatever follows the star in this part is not looked at: "A*B" matches "AXY".
        if (p == '*')
            return true;
        if (i >= s.size()) {
            for (std::size_t j = i; j < pat.size(); ++j)
                if (pat[j] != '?' && pat[j] != '*')
                    return false;
            return true;
        }
        if (p != '?' && std::toupper(static_cast<unsigned char>(p)) !=
                            std::toupper(static_cast<unsigned char>(s[i])))
            return false;
    }
    return i == s.size();
}

bool match_pattern(std::string_view pattern, std::string_view name) {
    // Both names are split at their last dot, and a name without one has an empty extension. So
    // "*.*" also matches "README", while "*" alone does not match "A.ZDB".
    std::size_t pd = pattern.rfind('.');
    std::string_view pn = pattern.substr(0, pd), pe;
    if (pd != std::string_view::npos)
        pe = pattern.substr(pd + 1);
    std::size_t nd = name.rfind('.');
    std::string_view nn = name.substr(0, nd), ne;
    if (nd != std::string_view::npos)
        ne = name.substr(nd + 1);
    return match_part(pn, nn) && match_part(pe, ne);
}

// Components DATA and OLD on drive 2 give "C:\DATA\OLD"; a drive at its root gives "C:\" with its
// closing backslash.
std::string cwd_text(int d) {
    std::string t(1, static_cast<char>('A' + d));
    t += ":\\";
    for (std::size_t i = 0; i < drives()[d].dir.size(); ++i) {
        if (i > 0)
            t += '\\';
        t += drives()[d].dir[i];
    }
    return t;
}

// The absolute path with links resolved, which inside_root needs to compare by text. Empty for a
// path that is no directory, and an empty root is what has_disk takes for a missing disk.
std::string canonical_dir(const std::string &path) {
    if (path.empty())
        return "";
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec || !fs::is_directory(p, ec))
        return "";
    return p.string();
}

// A host folder as the root of a drive: its real path, or no disk. A folder
// whose path leaves no room within the system's limit for the names of the
// files kept there is no disk either, and is marked too long, so that the
// programs can say why nothing is listed there.
Drive drive_at(const std::string &folder) {
    Drive d;
    if (folder.empty())
        return d;
    const std::string real = canonical_dir(folder);
    if (!real.empty()) {
        d.too_long = real.size() > DOS_LONGEST_FOLDER_PATH;
        if (!d.too_long)
            d.root = real;
        return d;
    }
    // The path given is already beyond the limit, or the folder is there
    // but its real path cannot be used: it is read from inside the folder,
    // which works at any depth.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        d.too_long = errno == ENAMETOOLONG;
        return d;
    }
    const int back = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (back >= 0 && ::fchdir(fd) == 0) {
        std::error_code ec;
        const std::string inside = fs::current_path(ec).string();
        d.too_long = !ec && inside.size() > DOS_LONGEST_FOLDER_PATH;
        if (::fchdir(back) != 0) {
            // The working directory follows the drives again at the end of
            // dos_init.
        }
    }
    if (back >= 0)
        ::close(back);
    ::close(fd);
    return d;
}

} // namespace

void dos_init(const std::string &program, const std::string &drive_a, const std::string &drive_b) {
    drives()[0] = drive_at(drive_a);
    drives()[1] = drive_at(drive_b);
    drives()[2] = drive_at(program);
    drives()[3] = Drive();
    drive_count = 3;
    program_dir() = drives()[2].root.empty() ? program : drives()[2].root;
    current = 2;
    sync_host_dir();
}

bool dos_drive_too_long(int drive) {
    plat::ensure_init();
    return drive >= 0 && drive < drive_count && drives()[drive].too_long;
}

int dos_getdisk() {
    plat::ensure_init();
    return current;
}

int dos_setdisk(int drive) {
    plat::ensure_init();
    if (drive >= 0 && drive < drive_count) {
        current = drive;
        sync_host_dir();
    }
    return drive_count;
}

int dos_lastdrive() {
    return drive_count - 1;
}

bool dos_drive_ready(int drive) {
    plat::ensure_init();
    return has_disk(drive);
}

int dos_getcwd(char *buf, int size) {
    plat::ensure_init();
    if (buf == nullptr || size <= 0)
        return 0;
    std::string t = cwd_text(current);
    // One byte is held back for the terminator: a size of 1 gives an empty string.
    std::size_t n = std::min(t.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buf, t.data(), n);
    buf[n] = '\0';
    // The text is written in either case; only the result tells that the drive has no disk.
    return has_disk(current) ? 1 : 0;
}

std::string dos_getcwd_string() {
    plat::ensure_init();
    return cwd_text(current);
}

int dos_chdir(const char *path) {
    plat::ensure_init();
    if (path == nullptr || *path == '\0')
        return -1;
    std::string_view p(path);
    int d = current;
    if (p.size() >= 2 && p[1] == ':') {
        d = drive_of_letter(p[0]);
        if (d < 0 || d >= drive_count)
            return -1;
        p.remove_prefix(2);
    }
    if (!has_disk(d))
        return -1;
    std::vector<std::string> dir = drives()[d].dir;
    if (!p.empty() && (p[0] == '\\' || p[0] == '/'))
        dir.clear();
    std::size_t i = 0;
    while (i <= p.size()) {
        std::size_t j = p.find_first_of("\\/", i);
        if (j == std::string_view::npos)
            j = p.size();
        std::string_view part = p.substr(i, j - i);
        i = j + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // The root's parent is the root itself: a path never leaves the
            // drive.
            if (!dir.empty())
                dir.pop_back();
            continue;
        }
        std::string name = host_find_entry(host_path(d, dir), part, true);
        if (name.empty())
            return -1;
        dir.push_back(name);
        if (host_path(d, dir).size() > DOS_LONGEST_FOLDER_PATH ||
            !inside_root(d, host_path(d, dir)))
            return -1;
    }
    drives()[d].dir = dir;
    if (d == current)
        sync_host_dir();
    return 0;
}

std::vector<std::string> dos_find_files(const char *pattern) {
    plat::ensure_init();
    std::vector<std::string> names;
    if (pattern == nullptr || !has_disk(current))
        return names;
    std::error_code ec;
    std::string dir = host_path(current, drives()[current].dir);
    // An error while listing ends the loop, and the names found until then are returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        std::error_code ec2;
        // Names starting with a dot are hidden files: not normal ones.
        if (n.empty() || n[0] == '.' || !it->is_regular_file(ec2))
            continue;
        if (match_pattern(pattern, n))
            names.push_back(n);
    }
    // Sorted by byte value, so capitals come before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

std::string dos_resolve(const char *name) {
    plat::ensure_init();
    if (name == nullptr)
        return "";
    std::string n(name);
    // A name with a drive or directory part comes back unchanged, without a search.
    if (!has_disk(current) || !dos_plain_name(name))
        return n;
    std::string found = host_find_entry(host_path(current, drives()[current].dir), n, false);
    return found.empty() ? n : found;
}

void dos_sleep(unsigned seconds) {
    plat::ensure_init();
    plat::backend().delay_ms(seconds * 1000u);
}

const std::string &dos_program_dir() {
    plat::ensure_init();
    return program_dir();
}

bool dos_drive_for_folder(const std::string &folder, std::size_t most, int &drive,
                          std::string &dir) {
    plat::ensure_init();
    const std::string real = canonical_dir(folder);
    if (real.empty() || real.size() > DOS_LONGEST_FOLDER_PATH)
        return false;
    // A drive whose folder holds it, the program's first: the folder is then
    // that drive's directory below its root, when the text of it fits and
    // the drive's own rules reach it.
    for (const int d : {2, 0, 1}) {
        if (!has_disk(d) || !inside_root(d, real))
            continue;
        const fs::path below = fs::path(real).lexically_relative(drives()[d].root);
        std::vector<std::string> parts;
        for (const fs::path &part : below)
            if (part != ".")
                parts.push_back(part.string());
        std::string text(1, static_cast<char>('A' + d));
        text += ":\\";
        bool plain = true;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            plain = plain && parts[i].find_first_of("\\/:") == std::string::npos;
            text += (i > 0 ? "\\" : "") + parts[i];
        }
        if (!plain || text.size() >= most)
            continue;
        // The drive's own lookup must lead to this very folder (a name that
        // differs from another only in case would lead to the other).
        const int before = current;
        const std::vector<std::string> kept = drives()[d].dir;
        current = d;
        const bool reached = dos_chdir(text.c_str()) == 0 && host_path(d, drives()[d].dir) == real;
        drives()[d].dir = kept;
        current = before;
        sync_host_dir();
        if (reached) {
            drive = d;
            dir = text;
            return true;
        }
    }
    // Elsewhere: the folder becomes drive D:.
    drives()[3] = drive_at(real);
    if (drives()[3].root.empty())
        return false;
    drive_count = 4;
    drive = 3;
    dir = "D:\\";
    return true;
}

// Folders deeper than the system's path limit, made for real (one relative
// step at a time, as nothing can name them whole): a program directory whose
// path is too long ends the start-up with a message and status 6, one that
// just fits works; a drive whose folder's path is too long is said to be so
// in the file chooser and in the message of a save there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/dos.h"
#include "shell_fixture.h"

namespace {

// A folder below base (made here) whose path is exactly length bytes long, made with
// mkdirat one component at a time; an open descriptor of it, and its path.
struct Deep {
    int fd = -1;
    std::string path;
    ~Deep() {
        if (fd >= 0)
            ::close(fd);
    }
};

void make_deep(const std::string &base, std::size_t length, Deep &deep) {
    ::mkdir(base.c_str(), 0755);
    deep.fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    deep.path = base;
    ASSERT_GE(deep.fd, 0);
    ASSERT_LT(base.size() + 2, length);
    while (deep.path.size() < length) {
        // Components of 200 bytes, the last one of what is left, but never
        // fewer than 2 (so the one before leaves room for it).
        std::size_t left = length - deep.path.size() - 1;
        std::size_t part = left <= 200 ? left : (left - 200 < 2 ? left - 2 : 200);
        const std::string name(part, 'd');
        ASSERT_EQ(::mkdirat(deep.fd, name.c_str(), 0755), 0) << std::strerror(errno);
        const int next = ::openat(deep.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(next, 0);
        ::close(deep.fd);
        deep.fd = next;
        deep.path += "/" + name;
    }
    ASSERT_EQ(deep.path.size(), length);
}

void put_file(int dir, const std::string &name, const std::string &bytes) {
    const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

std::string get_file(int dir, const std::string &name) {
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(none)";
    std::string bytes;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

// The shell fixture's program directory: one type, COINS.ZDB and OTHER.ZDB.
void put_progdir(int dir) {
    for (const char *name : {"COINS.ZDB", "OTHER.ZDB", "FIELDS.00A", "SUPPORT.000", "support.00A"})
        put_file(dir, name, shelltest::fixture(name));
}

// Runs program headless with the current directory at the descriptor dir
// (no path could name it), its script, output and snapshots beside in
// scratch.
th::RunResult run_in(int dir, const std::string &program, const std::string &scratch,
                     const std::string &script,
                     const std::map<std::string, std::string> &env = {}) {
    const std::string input = scratch + "/input.txt", out = scratch + "/out.txt",
                      err = scratch + "/err.txt";
    th::write_file(input, script);
    std::map<std::string, std::string> changes = {{"HOARDIX_VIDEO", "headless"},
                                                  {"HOARDIX_INPUT", input},
                                                  {"HOARDIX_PRINTER", scratch + "/printer.out"},
                                                  {"HOARDIX_SCREEN", ""},
                                                  {"HOARDIX_MOUSE", ""},
                                                  {"HOARDIX_DRIVE_A", ""},
                                                  {"HOARDIX_DRIVE_B", ""}};
    for (const auto &[k, v] : env)
        changes[k] = v;
    th::RunResult result;
    const pid_t pid =
        th::spawn({.argv = {program}, .env = changes, .dir_fd = dir, .out = out, .err = err});
    if (pid < 0) {
        result.status = 127;
        return result;
    }
    result.status = th::wait_status(pid, 60);
    result.out = th::read_file(out);
    result.err = th::read_file(err);
    return result;
}

const std::size_t kLongest = DOS_LONGEST_FOLDER_PATH;

} // namespace

TEST(LongPaths, AProgramDirectoryTooLongEndsTheStartUpWithAMessage) {
    const std::string hoardix_says = "Hoardix! cannot run here: the path of this directory is too "
                                     "long (over " +
                                     std::to_string(kLongest) + " bytes).\n";
    const std::string arrange_says = "Arrange Utility cannot run here: the path of this directory "
                                     "is too long (over " +
                                     std::to_string(kLongest) + " bytes).\n";
    const struct {
        const char *name;
        std::string program;
        std::size_t length;
        const char *script;
        int status;
        std::string out;
    } cases[] = {
        // Past the system's limit, and just past what leaves room for the
        // names of the files kept there.
        {"hoardix beyond the limit", th::hoardix_bin(), 4500, "key Enter\n", 6, hoardix_says},
        {"hoardix one byte too long", th::hoardix_bin(), kLongest + 1, "key Enter\n", 6,
         hoardix_says},
        {"arrange beyond the limit", th::arrange_bin(), 4500, "key Enter\n", 6, arrange_says},
        {"arrange one byte too long", th::arrange_bin(), kLongest + 1, "key Enter\n", 6,
         arrange_says},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string scratch = th::scratch_dir(std::to_string(&c - cases));
        Deep deep;
        make_deep(scratch + "/p", c.length, deep);
        put_progdir(deep.fd);
        const auto r = run_in(deep.fd, c.program, scratch, c.script);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(get_file(deep.fd, "COINS.ZDB"), shelltest::fixture("COINS.ZDB"));
    }
}

TEST(LongPaths, AProgramDirectoryThatJustFitsWorks) {
    const std::string scratch = th::scratch_dir();
    Deep deep;
    make_deep(scratch + "/p", kLongest, deep);
    put_progdir(deep.fd);
    // Open COINS, Save As NEWCOIN (a new file and its temporary there),
    // Quit.
    const auto r = run_in(deep.fd, th::hoardix_bin(), scratch,
                          "key Enter\nkey F\nkey O\nkey Enter\nkey F\nkey V\ntype NEWCOIN\n"
                          "key Enter\nkey Enter\nkey Q\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(get_file(deep.fd, "NEWCOIN.ZDB"), shelltest::fixture("COINS.ZDB"));
    const auto a = run_in(deep.fd, th::arrange_bin(), scratch, "key Enter\nkey X\n");
    EXPECT_EQ(a.status, 0) << a.err;
}

TEST(LongPaths, ADriveWhoseFolderIsTooLongIsSaidToBeSo) {
    const struct {
        const char *name;
        std::size_t length;
        bool too_long;
    } cases[] = {
        {"beyond the limit", 4500, true},
        {"one byte too long", kLongest + 1, true},
        {"just fits", kLongest, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string scratch = th::scratch_dir(std::to_string(&c - cases));
        const std::string progdir = scratch + "/prog";
        ::mkdir(progdir.c_str(), 0755);
        th::copy_fixture("shell/progdir", progdir);
        Deep floppy;
        make_deep(scratch + "/a", c.length, floppy);
        put_file(floppy.fd, "FLOPPY.ZDB", shelltest::fixture("OTHER.ZDB"));
        const int prog = ::open(progdir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(prog, 0);
        const std::string chooser = scratch + "/chooser.png", saved = scratch + "/saved.png";
        // Open COINS from C:, then Open again and click drive A:, leave
        // the chooser there (Escape takes the message first, where one
        // comes, and is taken by the main loop otherwise) and Save: the
        // save goes to drive A:.
        const auto r =
            run_in(prog, th::hoardix_bin(), scratch,
                   "key Enter\nkey F\nkey O\nkey Enter\nkey F\nkey O\nmove 265 210\nclick 265 210\n"
                   "snap " +
                       chooser + "\nkey Esc\nkey Esc\nkey F\nkey S\nsnap " + saved +
                       "\nkey Enter\nkey Esc\n",
                   {{"HOARDIX_DRIVE_A", floppy.path}});
        ::close(prog);
        EXPECT_EQ(r.status, 3) << r.err;
        th::Snapshot s;
        ASSERT_TRUE(th::read_snapshot(chooser, s));
        const std::string listed = "The path of drive A:'s folder is too long";
        EXPECT_EQ(th::text_shown(s, 320 - 4 * static_cast<int>(listed.size()), 160, listed, 0),
                  c.too_long)
            << th::read_text(s, 130, 160, 48, 0);
        // Where it fits, the chooser lists the floppy's file.
        EXPECT_EQ(th::text_shown(s, 240, 147, "FLOPPY", 12), !c.too_long);
        ASSERT_TRUE(th::read_snapshot(saved, s));
        const std::string not_written = "File COINS.ZDB not written: path too long";
        EXPECT_EQ(
            th::text_shown(s, 320 - 4 * static_cast<int>(not_written.size()), 160, not_written, 0),
            c.too_long)
            << th::read_text(s, 130, 160, 48, 0);
        // Where it fits, the save writes there.
        EXPECT_EQ(get_file(floppy.fd, "COINS.ZDB"),
                  c.too_long ? "(none)" : shelltest::fixture("COINS.ZDB"));
        EXPECT_EQ(th::read_file(progdir + "/COINS.ZDB"), shelltest::fixture("COINS.ZDB"));
    }
}

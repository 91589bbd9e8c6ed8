/*
 * Gives the tests their working directories, child processes and checks on saved screens. A
 * headless run goes from run_headless, which writes the input script and sets up the environment,
 * through spawn to wait_status, and comes back as a status with the captured output. A screen
 * saved as PNG is turned by read_snapshot into a grid of palette indices, on which the golden
 * comparison and the text and colour checks work. Failures are mostly reported through return
 * values, such as -1, false or an empty string, so callers have to look at them.
 */
#include "support/harness.h"

#include "platform/fonts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace th {

std::string scratch_dir(const std::string &tag) {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Parameterized tests have '/' in their names, which would split the path. Test "A/0.B" with
    // tag "grab" in process 42 gives the directory "A_0.B.grab.42".
    for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
            c = '_';
    if (!tag.empty())
        name += "." + tag;
    fs::path dir = fs::path(TEST_WORK_DIR) / (name + "." + std::to_string(getpid()));
    // Clears what an earlier process with the same pid left behind. A second call with the same
    // tag in one test also empties the directory the first call returned.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream s;
    // Copies until the end of the stream without asking for a size first, so it also works for
    // /proc files, which report a size of 0.
    s << in.rdbuf();
    return s.str();
}

bool file_exists(const std::string &path) {
    return fs::exists(path);
}

void write_file(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string dos(const std::string &text) {
    std::string r;
    for (char c : text) {
        // Every newline gains a carriage return, even one that has it already: "a\r\n" becomes
        // "a\r\r\n". The input should have bare newlines.
        if (c == '\n')
            r += '\r';
        r += c;
    }
    return r;
}

void copy_fixture(const std::string &fixture, const std::string &dir) {
    fs::path src = fs::path(TEST_DATA_DIR) / fixture;
    // Takes only the regular files directly in the fixture; subdirectories are not copied. The
    // target directory must exist, and files of the same name in it are replaced.
    for (const auto &e : fs::directory_iterator(src))
        if (e.is_regular_file())
            fs::copy_file(e.path(), fs::path(dir) / e.path().filename(),
                          fs::copy_options::overwrite_existing);
}

pid_t spawn(const Spawn &what) {
    if (what.argv.empty())
        return -1;
    // The environment: this process's, less the names changed, then the
    // values set.
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // Every name in what.env is left out here and added again below only if its value is not
        // empty. That is how an empty value removes a variable, and it avoids duplicate entries.
        if (what.env.count(entry.substr(0, entry.find('='))) == 0)
            env.push_back(entry);
    }
    for (const auto &[name, value] : what.env)
        if (!value.empty())
            env.push_back(name + "=" + value);
    // These hold pointers into the strings of env and args, so both must be complete before the
    // pointers are taken and must outlive the spawn call. Each array ends with a null pointer, as
    // exec requires.
    std::vector<char *> envp, argv;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = what.argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    // The child carries out these actions in the order they are added. The change of directory
    // comes before the files are opened, so a relative out or err path is resolved in the new
    // directory.
    for (const int fd : what.close)
        posix_spawn_file_actions_addclose(&actions, fd);
    // A directory given as a descriptor takes precedence over one given by path.
    if (what.dir_fd >= 0)
        posix_spawn_file_actions_addfchdir_np(&actions, what.dir_fd);
    else if (!what.dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, what.dir.c_str());
    constexpr int kWrite = O_WRONLY | O_CREAT | O_TRUNC;
    if (!what.out.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, what.out.c_str(), kWrite, 0644);
    // One shared descriptor has one file offset, so the two streams are interleaved. Opening the
    // same file twice would give two offsets, and the streams would overwrite each other.
    if (!what.err.empty() && what.err == what.out)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    else if (!what.err.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, what.err.c_str(), kWrite, 0644);
    pid_t pid = -1;
    // A name without a slash is looked up on PATH. The call returns an error number, 0 for
    // success, and does not report through errno.
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

int wait_status(pid_t pid, int timeout_s) {
    int wstatus = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
    while (waitpid(pid, &wstatus, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The status is then collected as usual, so a program killed for running too long
            // gives 128 + 9 = 137 rather than -1. That cannot be told apart from a SIGKILL sent by
            // someone else.
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(wstatus))
        return WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus))
        return 128 + WTERMSIG(wstatus);
    return -1;
}

int run_in_child(const std::string &dir, const std::string &script_path,
                 const std::string &err_path, const std::function<void()> &body) {
    // fork copies the stdio buffers too; text still waiting in them could be printed twice, once
    // by each process.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // 90 is the status for a directory that could not be entered. The error file is opened
        // after this, so a relative err_path lies in dir.
        if (chdir(dir.c_str()) != 0)
            _exit(90);
        const int fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0)
            dup2(fd, STDERR_FILENO);
        // Changed only in the child, so the environment of the test process stays as it was.
        setenv("HOARDIX_VIDEO", "headless", 1);
        setenv("HOARDIX_INPUT", script_path.c_str(), 1);
        for (const char *v : {"HOARDIX_SCREEN", "HOARDIX_MOUSE", "HOARDIX_PRINTER",
                              "HOARDIX_DRIVE_A", "HOARDIX_DRIVE_B"})
            unsetenv(v);
        body();
        std::fflush(stdout);
        // _exit skips the exit handlers and static destructors inherited from the test process. It
        // does not flush stdio either, hence the flush before it. A body that returns gives 0, so
        // any other status has to come from the body ending the process itself.
        _exit(0);
    }
    int wstatus = 0;
    // There is no time limit here: a body that hangs holds up the test.
    waitpid(pid, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

RunResult run_headless(const std::string &program, const std::string &dir,
                       const std::string &script, const std::map<std::string, std::string> &env,
                       int timeout_s, long kill_after_us) {
    return run_headless(std::vector<std::string>{program}, dir, script, env, timeout_s,
                        kill_after_us);
}

RunResult run_headless(const std::vector<std::string> &argv, const std::string &dir,
                       const std::string &script, const std::map<std::string, std::string> &env,
                       int timeout_s, long kill_after_us) {
    RunResult result;
    // The script lives beside the program directory so that it does not show
    // up in directory listings of the program.
    std::string script_path = fs::path(dir).parent_path().string() + "/" +
                              fs::path(dir).filename().string() + ".input.txt";
    // For the directory "/w/t" the script is "/w/t.input.txt", and the output goes to
    // "/w/t.input.txt.out" and ".err" beside it.
    write_file(script_path, script);
    std::string out_path = script_path + ".out", err_path = script_path + ".err";

    // Empty values make spawn remove the variables, so settings of the calling shell do not reach
    // the program. The default printer file lies beside the program's directory, so it does not
    // show up in listings either.
    std::map<std::string, std::string> changes = {
        {"HOARDIX_VIDEO", "headless"},
        {"HOARDIX_INPUT", script_path},
        {"HOARDIX_SCREEN", ""},
        {"HOARDIX_MOUSE", ""},
        {"HOARDIX_DRIVE_A", ""},
        {"HOARDIX_DRIVE_B", ""},
        {"HOARDIX_PRINTER", (fs::path(dir).parent_path() / "printer-unset.out").string()}};
    for (const auto &[k, v] : env)
        changes[k] = v;
    const pid_t pid =
        spawn({.argv = argv, .env = changes, .dir = dir, .out = out_path, .err = err_path});
    if (pid < 0) {
        // The status a shell uses for a command it cannot find; out and err stay empty.
        result.status = 127;
        return result;
    }
    if (kill_after_us >= 0) {
        // An ended child stays a zombie until it is waited for, so the
        // signal can never reach another process.
        std::this_thread::sleep_for(std::chrono::microseconds(kill_after_us));
        kill(pid, SIGKILL);
    }
    // After the kill above this is normally 137, but a program that ended before the signal keeps
    // its own status.
    result.status = wait_status(pid, timeout_s);
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    return result;
}

static const std::uint8_t kPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

bool read_snapshot(const std::string &path, Snapshot &snap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return false;
    // The snapshot is written only once the file has been read, so a failed call leaves the
    // caller's one unchanged.
    snap.width = static_cast<int>(image.width);
    snap.height = static_cast<int>(image.height);
    snap.pixels.assign(static_cast<std::size_t>(snap.width) * snap.height, 0);
    // Colours have to match a palette entry exactly. A pixel that matches none is stored as 0, the
    // same as the first entry, so it cannot be told from that colour later.
    for (std::size_t i = 0; i < snap.pixels.size(); ++i) {
        int best = 0;
        for (int c = 0; c < 16; ++c)
            if (rgb[3 * i] == kPalette[c][0] && rgb[3 * i + 1] == kPalette[c][1] &&
                rgb[3 * i + 2] == kPalette[c][2]) {
                best = c;
                break;
            }
        snap.pixels[i] = static_cast<std::uint8_t>(best);
    }
    return true;
}

std::string compare_golden(const std::string &snapshot_path, const std::string &golden_name) {
    fs::path golden = fs::path(TEST_DATA_DIR) / "golden" / golden_name;
    Snapshot actual, expected;
    if (!read_snapshot(snapshot_path, actual))
        return "snapshot " + snapshot_path + " unreadable";
    // A missing golden never passes: the snapshot is saved under a ".candidate.png" name, which
    // later runs do not take for the golden.
    if (!fs::exists(golden)) {
        fs::create_directories(golden.parent_path());
        fs::copy_file(snapshot_path, golden.string() + ".candidate.png",
                      fs::copy_options::overwrite_existing);
        return "no golden " + golden.string() + "; a candidate was written beside it";
    }
    if (!read_snapshot(golden.string(), expected))
        return "golden unreadable";
    std::string actual_copy = golden.string();
    // Replaces the last four characters, so the golden's name has to end in an extension of that
    // length: "menu.png" gives "menu-ACTUAL.png".
    actual_copy.replace(actual_copy.size() - 4, 4, "-ACTUAL.png");
    // Checked first because the loop below uses the bounds of one picture to index both.
    if (actual.width != expected.width || actual.height != expected.height) {
        fs::copy_file(snapshot_path, actual_copy, fs::copy_options::overwrite_existing);
        return "size differs";
    }
    // Goes row by row, so the difference reported is the leftmost one in the topmost row that
    // differs. The numbers in the message are palette indices.
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.at(x, y) != expected.at(x, y)) {
                fs::copy_file(snapshot_path, actual_copy, fs::copy_options::overwrite_existing);
                return "first difference at (" + std::to_string(x) + "," + std::to_string(y) +
                       "): " + std::to_string(actual.at(x, y)) + " instead of " +
                       std::to_string(expected.at(x, y));
            }
    return "";
}

std::vector<std::string> listing(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // The iterator gives entries in no particular order; sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// Whether the cell at (x, y) shows glyph c in the colour exactly.
bool cell_is(const Snapshot &snap, int x, int y, unsigned char c, int colour) {
    for (int r = 0; r < 8; ++r) {
        for (int b = 0; b < 8; ++b) {
            const int px = x + b, py = y + r;
            if (px < 0 || py < 0 || px >= snap.width || py >= snap.height)
                return false;
            // The highest bit is the leftmost pixel: b = 0 tests 0x80 and b = 3 tests 0x10.
            const bool on = (plat::font8x8[c][r] & (0x80 >> b)) != 0;
            // Checks both ways: set pixels must have the colour and clear ones must not. The
            // background may be of any other colour, even a mixed one.
            if (on != (snap.at(px, py) == colour))
                return false;
        }
    }
    return true;
}

} // namespace

bool text_shown(const Snapshot &snap, int x, int y, const std::string &text, int colour) {
    if (snap.width == 0)
        return false;
    // Cells are 8 pixels wide, so the third character starts at x + 16. Each byte is used directly
    // as a glyph number, so the text must be in the font's own encoding. Empty text counts as
    // shown in any picture that has a width.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!cell_is(snap, x + 8 * static_cast<int>(i), y, static_cast<unsigned char>(text[i]),
                     colour))
            return false;
    return true;
}

int count_colour(const Snapshot &snap, int left, int top, int right, int bottom, int colour) {
    int n = 0;
    // Both ends are included: 0, 0, 7, 7 covers 64 pixels. Unlike cell_is, this does not clip to
    // the picture, so the box must lie inside it.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (snap.at(x, y) == colour)
                ++n;
    return n;
}

std::string read_text(const Snapshot &snap, int x, int y, int length, int colour) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        char found = '?';
        // Tries the printable ASCII glyphs in order, and the first exact match wins. A '?' in the
        // result is either a real one or a cell that matched nothing.
        for (int c = 32; c < 127; ++c) {
            if (cell_is(snap, x + 8 * i, y, static_cast<unsigned char>(c), colour)) {
                found = static_cast<char>(c);
                break;
            }
        }
        out += found;
    }
    // Trailing spaces are dropped, so the result may be shorter than length.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string recoded(const std::string &text, const char *from, const char *to) {
    // iconv_open takes the target encoding first, the reverse of this function's order.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "";
    // Leaves four bytes for each input byte and 16 to spare: 3 bytes get a buffer of 28. Output
    // that does not fit makes iconv fail, and the result is then empty.
    std::string out(text.size() * 4 + 16, '\0');
    char *in_at = const_cast<char *>(text.data()), *out_at = out.data();
    std::size_t in_left = text.size(), out_left = out.size();
    const bool ok = iconv(cd, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok)
        return "";
    // out_left is the unused room, so this cuts the buffer to the bytes written. Empty input also
    // gives an empty string, the same as a failure.
    out.resize(out.size() - out_left);
    return out;
}

} // namespace th

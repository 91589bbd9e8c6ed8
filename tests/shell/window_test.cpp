// The real window under a virtual X server: start, open a collection and
// quit with keys and clicks sent to the window, and closing the window as
// Quit. Skipped when Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "shell_fixture.h"

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define SHELLTEST_HAVE_XLIB 1
#endif

using namespace shelltest;

namespace {

bool on_path(const char *program) {
    const char *path = std::getenv("PATH");
    if (!path)
        return false;
    std::string dirs = path;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Waits for a child for at most about limit_s seconds; kills it after that.
// Returns its exit status, or -1 when it had to be killed.
int wait_child(pid_t pid, int limit_s) {
    for (int i = 0; i < limit_s * 50; ++i) {
        int wstatus = 0;
        if (waitpid(pid, &wstatus, WNOHANG) == pid)
            return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// A virtual X server on a display number it picks itself.
struct VirtualDisplay {
    pid_t pid = -1;
    std::string name;

    bool start() {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
                   "-nolisten", "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        name = ":" + number;
        return true;
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            wait_child(pid, 10);
        }
    }
};

// The program under test; pace() watches it.
pid_t watched = -1;

// Starts a program with a real window in dir, standard output into a file.
pid_t start_program(const std::string &program, const std::string &dir,
                    const std::string &display) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("HOARDIX_VIDEO", "window", 1);
        // In a sanitizer build, the window system's libraries (the desktop
        // bus, the X drivers) keep allocations to the end of the run, which
        // the leak check would report as the program's. The headless tests
        // keep the leak check on.
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        unsetenv("HOARDIX_INPUT");
        unsetenv("HOARDIX_SCREEN");
        unsetenv("HOARDIX_MOUSE");
        if (!std::freopen((dir + "-stdout.txt").c_str(), "w", stdout) ||
            !std::freopen((dir + "-stderr.txt").c_str(), "w", stderr))
            _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    watched = pid;
    return pid;
}

pid_t start_hoardix(const std::string &dir, const std::string &display) {
    return start_program(th::hoardix_bin(), dir, display);
}

// Runs one xdotool command on the display and returns its output.
std::string xdotool(const std::string &display, const std::string &args) {
    const std::string cmd = "DISPLAY=" + display + " xdotool " + args + " 2>/dev/null";
    std::string out;
    if (FILE *p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    return out;
}

// The state letter of a process from /proc ('R' running, 'S' sleeping, ...).
char process_state(pid_t pid) {
    const std::string stat = th::read_file("/proc/" + std::to_string(pid) + "/stat");
    const auto paren = stat.rfind(')');
    return paren != std::string::npos && paren + 2 < stat.size() ? stat[paren + 2] : '?';
}

// The program reads input by polling and throws away keys typed ahead at
// some points, as the old keyboard did; a person types at a pace that lets
// it take each action in first. After each action: a short pause, then wait
// (up to a bound, on slow machines) until the program sleeps for want of
// input, seen several times in a row.
void pace() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    if (watched <= 0)
        return;
    int quiet = 0;
    for (int i = 0; i < 500 && quiet < 5; ++i) {
        const char state = process_state(watched);
        if (state != 'S' && state != 'R' && state != 'D')
            break; // ended
        quiet = state == 'S' ? quiet + 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The window of the program, once it is shown; empty when none appeared.
std::string find_window(const std::string &display, const std::string &title = "Hoardix") {
    std::string id = xdotool(display, "search --sync --onlyvisible --name " + title);
    if (const auto nl = id.find('\n'); nl != std::string::npos)
        id.resize(nl);
    return id;
}

// Keys go to the window under the pointer (there is no window manager).
void point_at(const std::string &display, const std::string &win, int x, int y) {
    xdotool(display,
            "mousemove --window " + win + " " + std::to_string(x) + " " + std::to_string(y));
    pace();
}
void click_at(const std::string &display, const std::string &win, int x, int y) {
    point_at(display, win, x, y);
    xdotool(display, "click 1");
    pace();
}
void press(const std::string &display, const std::string &keys) {
    xdotool(display, "key " + keys);
    pace();
}

#ifdef SHELLTEST_HAVE_XLIB
// Asks the window to close as a window manager's close button does.
bool send_close(const std::string &display, const std::string &win) {
    void *lib = dlopen("libX11.so.6", RTLD_NOW);
    if (!lib)
        return false;
    auto open_display = reinterpret_cast<Display *(*)(const char *)>(dlsym(lib, "XOpenDisplay"));
    auto intern =
        reinterpret_cast<Atom (*)(Display *, const char *, int)>(dlsym(lib, "XInternAtom"));
    auto send =
        reinterpret_cast<int (*)(Display *, Window, int, long, XEvent *)>(dlsym(lib, "XSendEvent"));
    auto flush = reinterpret_cast<int (*)(Display *)>(dlsym(lib, "XFlush"));
    auto close_display = reinterpret_cast<int (*)(Display *)>(dlsym(lib, "XCloseDisplay"));
    bool sent = false;
    if (open_display && intern && send && flush && close_display) {
        if (Display *d = open_display(display.c_str())) {
            XEvent ev{};
            ev.xclient.type = ClientMessage;
            ev.xclient.window = std::strtoul(win.c_str(), nullptr, 10);
            ev.xclient.message_type = intern(d, "WM_PROTOCOLS", 0);
            ev.xclient.format = 32;
            ev.xclient.data.l[0] = static_cast<long>(intern(d, "WM_DELETE_WINDOW", 0));
            ev.xclient.data.l[1] = CurrentTime;
            sent = send(d, ev.xclient.window, 0, NoEventMask, &ev) != 0;
            flush(d);
            close_display(d);
        }
    }
    dlclose(lib);
    return sent;
}
#endif

} // namespace

class RealWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!on_path("Xvfb") || !on_path("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        ASSERT_TRUE(display.start()) << "the virtual X server did not start";
    }
    VirtualDisplay display;
};

TEST_F(RealWindow, OpenAndQuitWithKeysAndClicks) {
    const std::string dir = make_progdir();
    const pid_t pid = start_hoardix(dir, display.name);
    const std::string win = find_window(display.name);
    ASSERT_FALSE(win.empty()) << th::read_file(dir + "-stderr.txt");

    point_at(display.name, win, 320, 300);
    press(display.name, "Return");         // the logo
    click_at(display.name, win, 80, 40);   // File
    press(display.name, "o");              // Open: the chooser
    press(display.name, "Return");         // COINS, the first file
    click_at(display.name, win, 80, 40);   // File again
    click_at(display.name, win, 100, 174); // Save As
    xdotool(display.name, "type COPY");
    pace();
    press(display.name, "Return");         // the name
    press(display.name, "Return");         // the "Saved to Disk" message
    click_at(display.name, win, 100, 194); // Quit Hoardix!

    EXPECT_EQ(wait_child(pid, 30), 0) << th::read_file(dir + "-stderr.txt");
    EXPECT_EQ(th::read_file(dir + "-stdout.txt"), kExitBanner);
    EXPECT_EQ(th::read_file(dir + "/COPY.ZDB"), fixture("COINS.ZDB"));
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB"));
}

#ifdef SHELLTEST_HAVE_XLIB
TEST_F(RealWindow, ClosingTheWindowQuits) {
    // Once in the main loop and once with the File menu open.
    for (const bool menu_open : {false, true}) {
        const std::string dir = make_progdir(menu_open ? "menu" : "main");
        const pid_t pid = start_hoardix(dir, display.name);
        const std::string win = find_window(display.name);
        ASSERT_FALSE(win.empty()) << th::read_file(dir + "-stderr.txt");
        point_at(display.name, win, 320, 300);
        press(display.name, "Return");
        if (menu_open)
            press(display.name, "f");
        ASSERT_TRUE(send_close(display.name, win));
        EXPECT_EQ(wait_child(pid, 30), 0) << th::read_file(dir + "-stderr.txt");
        EXPECT_EQ(th::read_file(dir + "-stdout.txt"), kExitBanner);
    }
}
TEST_F(RealWindow, ClosingWithUnsavedChangesAsksFirst) {
    const std::string dir = make_progdir();
    const pid_t pid = start_hoardix(dir, display.name);
    const std::string win = find_window(display.name);
    ASSERT_FALSE(win.empty()) << th::read_file(dir + "-stderr.txt");
    point_at(display.name, win, 320, 300);
    press(display.name, "Return");
    press(display.name, "f");
    press(display.name, "o");
    press(display.name, "Return"); // COINS
    press(display.name, "v");
    press(display.name, "e");
    xdotool(display.name, "type Cent");
    pace();
    press(display.name, "Return");
    press(display.name, "Escape"); // the editor
    press(display.name, "Escape"); // the browser
    // The question comes; closing again answers No and the program goes on:
    // the File menu then saves.
    ASSERT_TRUE(send_close(display.name, win));
    pace();
    ASSERT_TRUE(send_close(display.name, win));
    pace();
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), fixture("COINS.ZDB"));
    press(display.name, "f");
    press(display.name, "s");
    press(display.name, "Escape");
    // Nothing is unsaved now: a close ends the program at once.
    ASSERT_TRUE(send_close(display.name, win));
    EXPECT_EQ(wait_child(pid, 30), 0) << th::read_file(dir + "-stderr.txt");
    EXPECT_EQ(th::read_file(dir + "-stdout.txt"), kExitBanner);
    std::string changed = fixture("COINS.ZDB");
    changed.replace(changed.find("Penny"), 5, "Cent");
    EXPECT_EQ(th::read_file(dir + "/COINS.ZDB"), changed);
}
#endif

#ifdef SHELLTEST_HAVE_XLIB
// arrange writes each file when the user saves it, so closing its window
// ends it at once, also deep inside the type editor, as EXIT would.
TEST_F(RealWindow, ClosingArrangeEndsItFromTheTypeEditor) {
    const std::string dir = th::scratch_dir("arrange");
    th::copy_fixture("arrange/basic", dir);
    const std::string before = th::read_file(dir + "/FIELDS.00A");
    const pid_t pid = start_program(th::arrange_bin(), dir, display.name);
    const std::string win = find_window(display.name, "Arrange");
    ASSERT_FALSE(win.empty()) << th::read_file(dir + "-stderr.txt");
    point_at(display.name, win, 320, 300);
    press(display.name, "Return"); // the logo
    press(display.name, "t");      // the type editor's menu
    ASSERT_TRUE(send_close(display.name, win));
    EXPECT_EQ(wait_child(pid, 30), 0) << th::read_file(dir + "-stderr.txt");
    EXPECT_EQ(th::read_file(dir + "/FIELDS.00A"), before);
}
#endif

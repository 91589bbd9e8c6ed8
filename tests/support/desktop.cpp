/*
 * Runs programs on a virtual X display and drives them through command-line tools, reading the
 * results back from tool output, from /proc and from screenshots. A Desktop brings up the server
 * and holds its display name; start launches a program there, finds its window and returns a
 * Program, the record that the input, geometry and close functions work from. The input functions
 * call pace after what they send, so that the next action finds the program idle. Pictures are
 * taken separately: grab captures the screen, and presented_box and shown_at relate its pixels to
 * a window's geometry.
 */
#include "support/desktop.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
// Only the header is needed to build: send_close loads the library itself at run time.
#define DESKTOP_HAVE_XLIB 1
#endif

#include "support/harness.h"

namespace dt {

namespace {

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The command goes through the shell, so callers must quote what needs it. Only standard output
// comes back and the exit status is dropped, so a command that fails looks like one that printed
// nothing.
std::string run_capture(const std::string &cmd) {
    std::string out;
    if (FILE *p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    return out;
}

// The state letter of a process from /proc ('R' running, 'S' sleeping, ...).
char process_state(pid_t pid) {
    const std::string stat = th::read_file("/proc/" + std::to_string(pid) + "/stat");
    // The process name in parentheses may itself hold spaces or ')', so the last ')' is the one to
    // count from: in "12 (a) b) S 1" the state is two characters after it. A process that is gone
    // reads as an empty string and gives '?'.
    const auto paren = stat.rfind(')');
    return paren != std::string::npos && paren + 2 < stat.size() ? stat[paren + 2] : '?';
}

// The program's 640 by 480 screen fills the window, aspect kept, centred on
// whole pixels; the centre of the screen pixel.
void to_window(const Program &p, int x, int y, int &wx, int &wy) {
    const Geometry g = geometry(p);
    // Without a usable size, as when xwininfo gave no answer, the coordinates pass through
    // unscaled; this also keeps a zero size out of the scaling.
    if (g.width <= 0 || g.height <= 0) {
        wx = x;
        wy = y;
        return;
    }
    // Compares the two aspect ratios by cross-multiplying, without fractions. A 1280 by 720 window
    // gives 614400 > 460800, so it is wide: the height limits the scale, w is 960, h is 720 and
    // left is 160.
    const bool wide = static_cast<long>(g.width) * 480 > static_cast<long>(g.height) * 640;
    const int w = wide ? g.height * 640 / 480 : g.width, h = wide ? g.height : g.width * 480 / 640;
    const int left = (g.width - w) / 2, top = (g.height - h) / 2;
    // The added 0.5 aims at the middle of the scaled pixel. In that 1280 by 720 window x = 320
    // becomes 160 + 320.5 * 1.5 = 640.75, cut to 640.
    wx = static_cast<int>(left + (x + 0.5) * w / 640);
    wy = static_cast<int>(top + (y + 0.5) * h / 480);
}

} // namespace

bool on_path(const char *program) {
    const char *path = std::getenv("PATH");
    if (!path)
        return false;
    std::string dirs = path;
    std::size_t start = 0;
    // After the last entry start is one past the size, which ends the loop: "/bin:/usr/bin" has 13
    // characters, and start goes 0, 5, 14.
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

std::string missing_tools() {
    std::string missing;
    for (const char *tool : {"Xvfb", "xdotool", "xwininfo"})
        if (!on_path(tool))
            missing += std::string(missing.empty() ? "" : ", ") + tool;
    return missing.empty() ? "" : missing + " not installed";
}

int wait_child(pid_t pid, int limit_s) {
    // Fifty polls of 20 ms make a second, so a limit of 10 means 500 polls; WNOHANG keeps each one
    // from blocking.
    for (int i = 0; i < limit_s * 50; ++i) {
        int wstatus = 0;
        if (waitpid(pid, &wstatus, WNOHANG) == pid)
            return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        sleep_ms(20);
    }
    kill(pid, SIGKILL);
    // Reaps the killed child, which would otherwise stay a zombie. This wait may block because
    // SIGKILL cannot be ignored.
    waitpid(pid, nullptr, 0);
    return -1;
}

bool runs_alone() {
    // Only the presence of the variables counts: one set to an empty value is still set.
    return std::getenv("HOARDIX_TEST") == nullptr || std::getenv("HOARDIX_TEST_ALONE") != nullptr;
}

const char *const kNotAlone = "a real-window test runs beside other tests: the name of its suite "
                              "must begin with Window or RealWindow (tests/CMakeLists.txt)";

bool Desktop::start(int width, int height, bool with_wm) {
    if (!runs_alone()) {
        ADD_FAILURE() << kNotAlone;
        return false;
    }
    // The server picks a free display number and writes it, ended by a newline, to this pipe.
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server = th::spawn({.argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 screen, "-nolisten", "tcp"},
                        .close = {fds[0]}});
    // With this copy of the write end closed, a server that dies closes the last one, and read
    // returns 0 at once instead of poll waiting out its limit.
    close(fds[1]);
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    char c;
    // The 30 seconds apply to each byte, not to the whole number. An answer of "99" and a newline
    // gives the name ":99"; no digits at all means that the server did not come up.
    while (poll(&pfd, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        return false;
    name = ":" + number;
    // A missing openbox is no failure: the desktop then runs without a window manager and wm stays
    // -1.
    if (!with_wm || !on_path("openbox"))
        return true;
    wm = th::spawn({.argv = {"openbox", "--sm-disable"},
                    .env = {{"DISPLAY", name}},
                    .out = "/dev/null",
                    .err = "/dev/null"});
    // The window manager is ready once it has claimed the screen.
    for (int i = 0; i < 500; ++i) {
        const std::string owner = run_capture(
            "DISPLAY=" + name + " xdotool search --maxdepth 1 --class Openbox 2>/dev/null");
        const std::string prop =
            run_capture("DISPLAY=" + name + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null");
        if (prop.find("window id") != std::string::npos || !owner.empty())
            break;
        // Without xprop only the search by class can show that openbox is up, so the wait is cut
        // to 27 rounds. Running out of rounds is not reported: start returns true either way.
        if (!on_path("xprop") && i > 25)
            break;
        sleep_ms(20);
    }
    return true;
}

Desktop::~Desktop() {
    // The window manager is a client of the server, so it is ended first. The test for a positive
    // pid matters, since kill with -1 would signal every process the user may signal.
    if (wm > 0) {
        kill(wm, SIGTERM);
        wait_child(wm, 10);
    }
    if (server > 0) {
        kill(server, SIGTERM);
        wait_child(server, 10);
    }
}

std::string Program::out() const {
    return th::read_file(dir + "-stdout.txt");
}
std::string Program::err() const {
    return th::read_file(dir + "-stderr.txt");
}
int Program::wait(int limit_s) {
    if (pid <= 0)
        return -1;
    const int status = wait_child(pid, limit_s);
    // Once reaped, the pid may be given to another process. Forgetting it makes a second wait
    // return -1 at once and running return false.
    pid = -1;
    return status;
}
bool Program::running() const {
    // Signal 0 only asks whether the pid exists, and that holds for a zombie too, so the state has
    // to be checked as well.
    return pid > 0 && kill(pid, 0) == 0 && process_state(pid) != 'Z';
}

std::string xdotool(const std::string &display, const std::string &args) {
    return run_capture("DISPLAY=" + display + " xdotool " + args + " 2>/dev/null");
}

Program start(const std::string &program, const std::string &dir, const std::string &display,
              const std::map<std::string, std::string> &env) {
    Program p;
    p.dir = dir;
    p.display = display;
    // In a sanitizer build, the window system's libraries (the desktop bus,
    // the X drivers) keep allocations to the end of the run, which the leak
    // check would report as the program's. The headless tests keep the leak
    // check on.
    const char *asan = std::getenv("ASAN_OPTIONS");
    // th::spawn removes variables whose value is empty, so the last three are cleared from the
    // child even if this process has them. An ASAN_OPTIONS of "a=1" becomes "a=1:detect_leaks=0",
    // and an unset one just "detect_leaks=0".
    std::map<std::string, std::string> changes = {
        {"DISPLAY", display},
        {"HOARDIX_VIDEO", "window"},
        {"ASAN_OPTIONS", std::string(asan != nullptr && *asan != '\0' ? asan : "") +
                             (asan != nullptr && *asan != '\0' ? ":" : "") + "detect_leaks=0"},
        {"HOARDIX_INPUT", ""},
        {"HOARDIX_SCREEN", ""},
        {"HOARDIX_MOUSE", ""}};
    // Applied after the defaults, so the caller's values win, even over DISPLAY.
    for (const auto &[k, v] : env)
        changes[k] = v;
    p.pid = th::spawn({.argv = {program},
                       .env = changes,
                       .dir = dir,
                       .out = dir + "-stdout.txt",
                       .err = dir + "-stderr.txt"});
    // The window, once shown; then the program has drawn in it when it
    // sleeps for want of input.
    // The window can be made anew while the renderer is set up, so the one
    // found counts once it is still the one shown after the program has
    // gone quiet.
    const std::string title = program.find("arrange") != std::string::npos ? "Arrange" : "Hoardix";
    // Several windows may match, one id to a line; the first is taken. An empty string means that
    // none is shown.
    auto find = [&] {
        std::string id = xdotool(display, "search --onlyvisible --name " + title);
        if (const auto nl = id.find('\n'); nl != std::string::npos)
            id.resize(nl);
        return id;
    };
    // A loaded machine may take long to start the program and map its
    // window: up to a minute.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // An ended program stops the search early, without waiting out the minute.
    for (int i = 0; std::chrono::steady_clock::now() < give_up && p.running(); ++i) {
        const std::string id = find();
        if (!id.empty()) {
            pace(p);
            if (find() == id) {
                p.window = id;
                break;
            }
        }
        // A window manager that has just started can miss the request to
        // map a window (the program then waits for it to show): ask again
        // for any window of the title that is not shown yet.
        if (id.empty() && i % 40 == 39)
            for (std::string rest = xdotool(display, "search --name " + title); !rest.empty();) {
                // Each line of the answer is one window id; each round maps one and cuts it off
                // until nothing is left.
                const auto nl = rest.find('\n');
                xdotool(display, "windowmap " + rest.substr(0, nl));
                rest = nl == std::string::npos ? "" : rest.substr(nl + 1);
            }
        sleep_ms(50);
    }
    if (p.window.empty()) {
        // What the X server holds, for the failure that follows.
        std::fprintf(
            stderr, "no window of %s found; program %s, state %c, waiting in %s; windows:\n%s\n",
            title.c_str(), p.running() ? "running" : "ended", process_state(p.pid),
            th::read_file("/proc/" + std::to_string(p.pid) + "/wchan").c_str(),
            run_capture("DISPLAY=" + display + " xwininfo -root -tree 2>&1 | head -12").c_str());
    }
    // Keys go to the window that has the focus, as they do for a person.
    if (!p.window.empty()) {
        // windowactivate relies on the window manager, while windowfocus sets the focus directly
        // and so also works without one.
        xdotool(display, "windowactivate " + p.window);
        xdotool(display, "windowfocus " + p.window);
    }
    pace(p);
    return p;
}

void pace(const Program &p) {
    // The program may still be asleep from before the action; the pause gives the event time to
    // reach and wake it before the sampling starts.
    sleep_ms(150);
    if (p.pid <= 0)
        return;
    int quiet = 0;
    for (int i = 0; i < 500 && quiet < 5; ++i) {
        const char state = process_state(p.pid);
        if (state != 'S' && state != 'R' && state != 'D')
            break; // ended
        // Five samples of 'S' in a row, about 100 ms of sleep, count as idle; one 'R' or 'D'
        // starts the count again. The loop gives up silently after 500 samples, about 10 seconds.
        quiet = state == 'S' ? quiet + 1 : 0;
        sleep_ms(20);
    }
}

void point_at(const Program &p, int x, int y) {
    int wx = 0, wy = 0;
    // The geometry is read anew for each move, so a window that was moved or resized in between is
    // still hit in the right place.
    to_window(p, x, y, wx, wy);
    xdotool(p.display,
            "mousemove --window " + p.window + " " + std::to_string(wx) + " " + std::to_string(wy));
    pace(p);
}

void click_at(const Program &p, int x, int y) {
    point_at(p, x, y);
    xdotool(p.display, "click 1");
    pace(p);
}

void wheel(const Program &p, int x, int y, bool down, int steps) {
    point_at(p, x, y);
    for (int i = 0; i < steps; ++i) {
        // X reports the wheel as buttons: 4 is a step up and 5 a step down. Each step is paced, so
        // they are not run together.
        xdotool(p.display, down ? "click 5" : "click 4");
        pace(p);
    }
}

void press(const Program &p, const std::string &keys) {
    xdotool(p.display, "key " + keys);
    pace(p);
}

void type_text(const Program &p, const std::string &utf8) {
    // One character at a time, each taken in before the next.
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t n = 1;
        // The lead byte tells the length of a UTF-8 sequence: 0xC3 starts one of 2 bytes, 0xE2 one
        // of 3. At a cut-off end substr returns just the bytes that are left.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        std::string ch = utf8.substr(i, n);
        i += n;
        std::string quoted = "'";
        // Inside single quotes the shell takes everything literally except the quote itself, which
        // has to close the string, follow escaped and open it again.
        for (char k : ch)
            quoted += k == '\'' ? std::string("'\\''") : std::string(1, k);
        quoted += "'";
        // The "--" ends the options, so that a typed "-" is taken as text.
        xdotool(p.display, "type -- " + quoted);
        pace(p);
    }
}

bool keyboard_layout(const std::string &display, const std::string &layout) {
    if (!on_path("setxkbmap"))
        return false;
    const std::string cmd = "DISPLAY=" + display + " setxkbmap '" + layout + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

void DesktopTest::SetUp() {
    // Checked before the tools, so a test that runs beside others fails even where it would have
    // been skipped.
    if (!runs_alone())
        GTEST_FAIL() << kNotAlone;
    if (const std::string missing = missing_tools(); !missing.empty())
        GTEST_SKIP() << missing;
    ASSERT_TRUE(desktop.start()) << "the virtual X server did not start";
}

bool send_close(const Program &p) {
    return send_close(p.display, p.window);
}

bool send_close(const std::string &display, const std::string &window) {
#ifdef DESKTOP_HAVE_XLIB
    // Loaded at run time, so the tests need not link against libX11; where it is missing the
    // function returns false.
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
        if (Display *d = open_display(display.empty() ? nullptr : display.c_str())) {
            XEvent ev{};
            ev.xclient.type = ClientMessage;
            // xdotool prints window ids in decimal, hence base 10.
            ev.xclient.window = std::strtoul(window.c_str(), nullptr, 10);
            ev.xclient.message_type = intern(d, "WM_PROTOCOLS", 0);
            ev.xclient.format = 32;
            // With format 32 Xlib takes the data as longs: first the protocol asked for, then the
            // time.
            ev.xclient.data.l[0] = static_cast<long>(intern(d, "WM_DELETE_WINDOW", 0));
            ev.xclient.data.l[1] = CurrentTime;
            // A non-zero result says only that the request was made, not that the window has
            // closed; callers have to wait for that themselves.
            sent = send(d, ev.xclient.window, 0, NoEventMask, &ev) != 0;
            flush(d);
            close_display(d);
        }
    }
    dlclose(lib);
    return sent;
#else
    (void)display;
    (void)window;
    return false;
#endif
}

Geometry geometry(const Program &p) {
    Geometry g;
    // xwininfo tells where the window is on the screen; xdotool's own
    // answer counts the window manager's frame twice.
    const std::string out =
        run_capture("DISPLAY=" + p.display + " xwininfo -id " + p.window + " 2>/dev/null");
    // Reads the number after the first place the key occurs. A missing key gives 0, so a window
    // that is gone has an all-zero geometry, which to_window checks for.
    auto value = [&](const char *key) {
        const auto at = out.find(key);
        return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + std::strlen(key));
    };
    g.x = value("Absolute upper-left X:");
    g.y = value("Absolute upper-left Y:");
    g.width = value("Width:");
    g.height = value("Height:");
    return g;
}

Geometry wait_for_size(const Program &p, int width, int height, int limit_s) {
    Geometry g = geometry(p);
    // Only the sleeps are counted, not the time the xwininfo calls take, so the real wait can
    // exceed the limit. Running out of time shows only in the returned geometry, which the caller
    // has to compare.
    for (int waited = 0; (g.width != width || g.height != height) && waited < limit_s * 1000;
         waited += 100) {
        sleep_ms(100);
        g = geometry(p);
    }
    pace(p);
    return g;
}

std::string window_state(const Program &p) {
    return run_capture("DISPLAY=" + p.display + " xprop -id " + p.window + " _NET_WM_STATE 2>&1") +
           "focus: " + xdotool(p.display, "getwindowfocus") + " (the program's window " + p.window +
           ")\n";
}

void resize(const Program &p, int width, int height) {
    // With --sync xdotool waits for the window's size to change; pace then waits for the program
    // to redraw.
    xdotool(p.display, "windowsize --sync " + p.window + " " + std::to_string(width) + " " +
                           std::to_string(height));
    pace(p);
}

std::uint32_t Picture::at(int x, int y) const {
    // Rows lie one after another, 3 bytes a pixel: in a picture 1024 wide, (2, 1) starts at byte
    // (1024 + 2) * 3 = 3078. Nothing is checked here, so x and y must lie inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

Picture grab(const std::string &display, const std::string &save_as) {
    Picture pic;
    const std::string file = save_as.empty() ? th::scratch_dir("grab") + "/screen.png" : save_as;
    if (!on_path("import"))
        return pic;
    run_capture("DISPLAY=" + display + " import -window root png24:" + file + " 2>/dev/null");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return pic;
    // PNG_IMAGE_SIZE depends on the format, so this has to be set before the buffer is sized.
    image.format = PNG_FORMAT_RGB;
    pic.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr)) {
        pic.rgb.clear();
        return pic;
    }
    // Set only after the pixels are read: empty() goes by the width, so the earlier returns all
    // give an empty picture.
    pic.width = static_cast<int>(image.width);
    pic.height = static_cast<int>(image.height);
    return pic;
}

Geometry presented_box(const Picture &pic, const Geometry &w) {
    // Starts with an inverted box that the first non-black pixel turns into a real one. If there
    // is none, right stays below left and the box returned is all zero.
    int left = w.x + w.width, right = w.x - 1, top = w.y + w.height, bottom = w.y - 1;
    // Clipped to the picture, since the window may reach past the screen and at does not check.
    for (int y = std::max(0, w.y); y < std::min(pic.height, w.y + w.height); ++y)
        for (int x = std::max(0, w.x); x < std::min(pic.width, w.x + w.width); ++x)
            if (pic.at(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    Geometry box;
    if (right < left)
        return box;
    box.x = left;
    box.y = top;
    box.width = right - left + 1;
    box.height = bottom - top + 1;
    return box;
}

std::uint32_t shown_at(const Picture &pic, const Geometry &g, double x, double y) {
    // The smaller ratio lets the whole screen fit. For 1280 by 720 it is min(2, 1.5) = 1.5, the
    // border is (1280 - 960) / 2 = 160, and x = 10 lands 175 pixels from the window's left edge.
    const double s = std::min(g.width / 640.0, g.height / 480.0);
    const int sx = static_cast<int>(g.x + (g.width - 640 * s) / 2 + x * s);
    const int sy = static_cast<int>(g.y + (g.height - 480 * s) / 2 + y * s);
    if (sx < 0 || sy < 0 || sx >= pic.width || sy >= pic.height)
        return 0xFFFFFFFFu;
    return pic.at(sx, sy);
}

bool near(std::uint32_t c, std::uint32_t want) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((c >> shift) & 0xFF) -
                     static_cast<int>((want >> shift) & 0xFF)) > 0x30)
            return false;
    // The low 24 bits of the outside marker are those of white, so it would pass the loop when
    // white is wanted.
    return c != 0xFFFFFFFFu;
}

} // namespace dt

// The window backend under a virtual X server: real key and mouse events
// become the old codes and screen positions. Skipped where xvfb-run or
// xdotool is missing.
#include "platform/graphics.h"
#include "platform/platform.h"
#include "support/desktop.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <dlfcn.h>
#define PLATFORM_TEST_XLIB 1
#endif

namespace {

bool have(const char *tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Where xvfb-run starts looking for a free display: spread by process, so
// that test programs running side by side seldom try the same numbers.
std::string first_display(int test) {
    return std::to_string(100 + (getpid() % 200) * 4 + test);
}

// The driving script's wait for the probe's window: until the probe has drawn
// its first picture (the window it draws in is then the final one; a window
// found earlier may still be replaced while the renderer is set up, and an
// event sent to it would be lost), then the window's id into $w.
const std::string kAwaitWindow =
    "i=0; until grep -q drawn out.txt 2>/dev/null || [ $i -ge 400 ]; do sleep 0.05; "
    "i=$((i+1)); done\n"
    "w=$(xdotool search --sync --onlyvisible --name platform-probe | tail -1)\n";

std::string self_path() {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    return self;
}

TEST(Window, KeysAndClicksArriveAsTheOldCodes) {
    if (!have("xvfb-run") || !have("xdotool"))
        GTEST_SKIP() << "no xvfb-run or xdotool";
    std::string self = self_path();
    std::string dir = th::scratch_dir();
    th::write_file(dir + "/drive.sh",
                   "\"$PROBE\" > out.txt 2> err.txt &\n" + kAwaitWindow +
                       "xdotool mousemove --window \"$w\" 101 61 click 1\n"
                       "xdotool mousemove --window \"$w\" 301 201 click 3\n"
                       "xdotool type --window \"$w\" 'aZ?1 '\n"
                       "xdotool key --window \"$w\" Return BackSpace Tab Up Down Left Right Home "
                       "End Prior Next Insert Delete F1 F10 ctrl+c Escape\n"
                       "wait\n");
    // The 1600 by 1200 desktop fits the screen twice.
    // The input script is played first, then live input follows.
    th::write_file(dir + "/first.txt", "key q\n");
    std::string cmd = "cd '" + dir + "' && PROBE='" + self +
                      "' PLATFORM_PROBE=window HOARDIX_VIDEO=window HOARDIX_INPUT=first.txt "
                      "timeout 60 xvfb-run -a -n " +
                      first_display(0) +
                      " -s "
                      "'-screen 0 1600x1200x24' sh drive.sh >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_EQ(status, 0) << th::read_file(dir + "/err.txt");
    EXPECT_EQ(th::read_file(dir + "/out.txt"), "drawn 640x480\n"
                                               "k 1071\n"
                                               "m 50 30 1\n"
                                               "m 50 30 0\n"
                                               "m 150 100 2\n"
                                               "m 150 100 0\n"
                                               "k 1E61\nk 2C5A\nk 353F\nk 0231\nk 3920\n"
                                               "k 1C0D\nk 0E08\nk 0F09\n"
                                               "k 4800\nk 5000\nk 4B00\nk 4D00\n"
                                               "k 4700\nk 4F00\nk 4900\nk 5100\nk 5200\nk 5300\n"
                                               "k 3B00\nk 4400\nk 2E03\nk 011B\n");
}

// Letters of the user's keyboard layout arrive as their code page 850
// characters with scan code 0, whatever the layout: German (its own keys
// for ü Ü ä Ö ß, dead keys for ê and É, AltGr+E for the euro sign, which
// the code page lacks and which gives no key), French (é è ç à ù), Spanish
// (ñ Ñ) and British (£).
TEST(Window, LettersOfTheKeyboardLayoutArriveAsCodePage850) {
    if (!have("xvfb-run") || !have("xdotool") || !have("setxkbmap"))
        GTEST_SKIP() << "no xvfb-run, xdotool or setxkbmap";
    std::string dir = th::scratch_dir();
    th::write_file(dir + "/drive.sh",
                   "\"$PROBE\" > out.txt 2> err.txt &\n" + kAwaitWindow +
                       "xdotool windowfocus --sync \"$w\"\n"
                       "setxkbmap de\n"
                       "xdotool type '\xC3\xBC\xC3\x9C\xC3\xA4\xC3\x96\xC3\x9F'\n"
                       "xdotool key dead_circumflex e dead_acute E ISO_Level3_Shift+e\n"
                       "setxkbmap fr\n"
                       "xdotool type '\xC3\xA9\xC3\xA8\xC3\xA7\xC3\xA0\xC3\xB9'\n"
                       "setxkbmap es\n"
                       "xdotool type '\xC3\xB1\xC3\x91'\n"
                       "setxkbmap gb\n"
                       "xdotool type '\xC2\xA3'\n"
                       "setxkbmap us\n"
                       "xdotool type a\n"
                       "xdotool key Escape\n"
                       "wait\n");
    std::string cmd = "cd '" + dir + "' && PROBE='" + self_path() +
                      "' PLATFORM_PROBE=window HOARDIX_VIDEO=window timeout 60 xvfb-run -a -n " +
                      first_display(2) + " sh drive.sh >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << th::read_file(dir + "/err.txt");
    EXPECT_EQ(th::read_file(dir + "/out.txt"), "drawn 640x480\n"
                                               "k 0081\nk 009A\nk 0084\nk 0099\nk 00E1\n"
                                               "k 0088\nk 0090\n"
                                               "k 0082\nk 008A\nk 0087\nk 0085\nk 0097\n"
                                               "k 00A4\nk 00A5\n"
                                               "k 009C\n"
                                               "k 1E61\n"
                                               "k 011B\n");
}

#ifdef PLATFORM_TEST_XLIB
// Run as "test_platform" with PLATFORM_CLOSE=WINDOW-ID: asks that window to
// close, as a window manager's close button does, and ends.
const int close_sent = [] {
    const char *id = std::getenv("PLATFORM_CLOSE");
    if (id == nullptr)
        return 0;
    std::exit(dt::send_close("", id) ? 0 : 2);
}();

TEST(Window, ClosingTheWindowReachesTheProgram) {
    if (!have("xvfb-run") || !have("xdotool"))
        GTEST_SKIP() << "no xvfb-run or xdotool";
    std::string dir = th::scratch_dir();
    th::write_file(dir + "/drive.sh", "\"$PROBE\" > out.txt 2> err.txt &\n" + kAwaitWindow +
                                          "env -u PLATFORM_PROBE PLATFORM_CLOSE=$w \"$PROBE\"\n"
                                          "wait\n");
    std::string cmd = "cd '" + dir + "' && PROBE='" + self_path() +
                      "' PLATFORM_PROBE=window HOARDIX_VIDEO=window timeout 60 xvfb-run -a -n " +
                      first_display(1) +
                      " sh "
                      "drive.sh >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << th::read_file(dir + "/err.txt");
    EXPECT_EQ(th::read_file(dir + "/out.txt"), "drawn 640x480\nclose\n");
}

// Run as "test_platform" with PLATFORM_X_ERROR=1: opens the window, then
// sends an event to a window that is gone (created and destroyed on a
// connection of its own) and waits for the server's answer, a BadWindow
// error, as the window system's libraries meet one when a window vanishes
// under them. The error reaches the process's X error handler.
const int x_error_made = [] {
    if (std::getenv("PLATFORM_X_ERROR") == nullptr)
        return 0;
    platform_init("platform-probe");
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    platform_present();
    void *lib = dlopen("libX11.so.6", RTLD_NOW);
    if (lib == nullptr)
        std::exit(2);
    auto open_display = reinterpret_cast<Display *(*)(const char *)>(dlsym(lib, "XOpenDisplay"));
    auto create = reinterpret_cast<Window (*)(Display *, Window, int, int, unsigned, unsigned,
                                              unsigned, unsigned long, unsigned long)>(
        dlsym(lib, "XCreateSimpleWindow"));
    auto destroy = reinterpret_cast<int (*)(Display *, Window)>(dlsym(lib, "XDestroyWindow"));
    auto send =
        reinterpret_cast<int (*)(Display *, Window, int, long, XEvent *)>(dlsym(lib, "XSendEvent"));
    auto sync = reinterpret_cast<int (*)(Display *, int)>(dlsym(lib, "XSync"));
    Display *d =
        open_display && create && destroy && send && sync ? open_display(nullptr) : nullptr;
    if (d == nullptr)
        std::exit(2);
    const Window gone = create(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    destroy(d, gone);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = gone;
    ev.xclient.format = 32;
    send(d, gone, 0, NoEventMask, &ev);
    sync(d, 0);
    std::printf("still running\n");
    restorecrtmode();
    std::exit(0);
}();

// Xlib's own answer to an X error is to print it and end the process with
// status 1; an error about a window that is gone must not end a program.
TEST(Window, AnErrorAboutAVanishedWindowDoesNotEndTheProgram) {
    if (!have("xvfb-run"))
        GTEST_SKIP() << "no xvfb-run";
    std::string dir = th::scratch_dir();
    // The window system's libraries keep allocations to the end of the run,
    // which a sanitizer build's leak check would report as the probe's.
    std::string cmd = "cd '" + dir +
                      "' && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                      "PLATFORM_X_ERROR=1 HOARDIX_VIDEO=window timeout 60 " +
                      "xvfb-run -a -n " + first_display(2) + " '" + self_path() +
                      "' > out.txt 2> err.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << th::read_file(dir + "/err.txt");
    EXPECT_EQ(th::read_file(dir + "/out.txt"), "still running\n");
    EXPECT_EQ(th::read_file(dir + "/err.txt").find("X Error"), std::string::npos)
        << th::read_file(dir + "/err.txt");
}
#endif

} // namespace

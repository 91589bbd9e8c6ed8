// The probes, and the setup of the in-process tests: they run headless with
// no input script, so they draw and use the drives but never poll input.
#include "probe.h"

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void open_screen() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    std::printf("drawn %dx%d\n", getmaxx() + 1, getmaxy() + 1);
}

// Polls in the order of PROBE_PATTERN, over and over, printing each answer:
// k a key read, m a mouse query, w a wait for a key, f a keyboard flush.
int poll_probe() {
    open_screen();
    std::printf("reset %04X\n", mouse_reset());
    mouse_show();
    const char *p = std::getenv("PROBE_PATTERN");
    std::string pattern = p && *p ? p : "km";
    for (std::size_t i = 0;; i = (i + 1) % pattern.size()) {
        switch (pattern[i]) {
        case 'k':
            std::printf("k %04X\n", kb_poll());
            break;
        case 'w':
            std::printf("w %04X\n", kb_wait());
            break;
        case 'f':
            kb_flush();
            std::printf("f\n");
            break;
        default: {
            int x = 0, y = 0, b = 0;
            mouse_read(&x, &y, &b);
            std::printf("m %d %d %d\n", x, y, b);
        }
        }
        std::fflush(stdout);
    }
}

// Sends PROBE_TEXT (PROBE_REPEAT times) to the printer in two writes and ends the job; prints
// whether the port was ready, took both writes and saw the job through.
int print_probe() {
    const char *t = std::getenv("PROBE_TEXT");
    const char *repeat = std::getenv("PROBE_REPEAT");
    std::string text;
    for (int i = 0, n = repeat ? std::atoi(repeat) : 1; i < n; ++i)
        text += t ? t : "";
    bool ready = printer_ready();
    bool first = printer_write(text.data(), text.size() / 2);
    bool second = printer_write(text.data() + text.size() / 2, text.size() - text.size() / 2);
    bool closed = printer_close();
    std::printf("ready %d written %d closed %d\n", ready ? 1 : 0, first && second ? 1 : 0,
                closed ? 1 : 0);
    return 0;
}

// In the window: prints each key and each change of the buttons until Esc
// or a close of the window.
int window_probe() {
    platform_init("platform-probe");
    open_screen();
    mouse_reset();
    mouse_show();
    int last = 0;
    for (;;) {
        std::uint16_t k = kb_poll();
        if (k != 0)
            std::printf("k %04X\n", k);
        if ((k & 0xFF) == 27)
            return 0;
        int x = 0, y = 0, b = 0;
        mouse_read(&x, &y, &b);
        if (b != last)
            std::printf("m %d %d %d\n", x, y, b);
        last = b;
        // Waits for the release with mouse queries alone, as Mwait does.
        while (b != 0)
            mouse_read(&x, &y, &b);
        if (b != last)
            std::printf("m %d %d %d\n", x, y, b);
        last = b;
        if (platform_close_requested()) {
            std::printf("close\n");
            return 0;
        }
        std::fflush(stdout);
    }
}

// The close handler of the close probe: tells what it finds, draws in its
// own colour, and reads keys until n or until a close comes meanwhile.
void close_probe_handler() {
    std::printf("handler: shown %d\n", mouse_visible() ? 1 : 0);
    setcolor(12);
    for (;;) {
        const std::uint16_t k = kb_poll();
        if (k != 0)
            std::printf("handler: k %04X\n", k);
        if ((k & 0xFF) == 'n')
            return;
        if (platform_close_requested()) {
            std::printf("handler: closed again\n");
            return;
        }
    }
}

// Waits for keys with the pointer hidden (as a text entry does) and the
// colour 3 set, printing each key with what it finds then. With
// PROBE_HANDLER=1 a close runs the handler above; without, a close is a
// flag that the wait gives back as no key.
int close_probe() {
    if (std::getenv("PROBE_HANDLER") != nullptr)
        platform_on_close(close_probe_handler);
    open_screen();
    mouse_reset();
    mouse_show();
    mouse_hide();
    setcolor(3);
    for (;;) {
        const std::uint16_t k = kb_wait();
        std::printf("w %04X shown %d colour %d\n", k, mouse_visible() ? 1 : 0, getcolor());
        if (k == 0)
            std::printf("close %d\n", platform_close_requested() ? 1 : 0);
        std::fflush(stdout);
    }
}

int run_probe(const std::string &mode) {
    if (mode == "close")
        return close_probe();
    if (mode == "window")
        return window_probe();
    if (mode == "poll")
        return poll_probe();
    if (mode == "print")
        return print_probe();
    if (mode == "print-on-a") {
        dos_setdisk(0);
        return print_probe();
    }
    if (mode == "mouse") {
        std::printf("reset %04X\n", mouse_reset());
        return 0;
    }
    std::fprintf(stderr, "unknown probe %s\n", mode.c_str());
    return 99;
}

const int probe_started = [] {
    if (const char *mode = std::getenv("PLATFORM_PROBE")) {
        int status = run_probe(mode);
        std::fflush(stdout);
        std::exit(status);
    }
    return 0;
}();

class HeadlessEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("HOARDIX_VIDEO", "headless", 1);
        unsetenv("HOARDIX_INPUT");
        unsetenv("HOARDIX_SCREEN");
        unsetenv("HOARDIX_MOUSE");
        platform_init("test_platform");
    }
};
const auto *environment = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

} // namespace

namespace probe {

th::RunResult run(const std::string &mode, const std::string &dir, const std::string &script,
                  std::map<std::string, std::string> env) {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    env["PLATFORM_PROBE"] = mode;
    return th::run_headless(self, dir, script, env, 30);
}

} // namespace probe

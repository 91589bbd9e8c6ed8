// Settings, start and end of the platform layer.
#include "platform/platform.h"

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/printer.h"
#include "platform/test_hooks.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plat {

namespace {

bool initialised = false;
// Filled at the end of platform_init, or earlier by backend() when something asks for it before
// that.
std::unique_ptr<Backend> the_backend;

[[noreturn]] void bad_setting(const std::string &message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(4);
}

// An unset variable and an empty one both come back as an empty string, so callers treat them
// alike.
std::string env(const char *name) {
    const char *v = std::getenv(name);
    return v ? v : "";
}

// "WIDTHxHEIGHT" with each side from 16 to 4096.
bool parse_screen(const std::string &s, int &w, int &h) {
    std::size_t x = s.find_first_of("xX");
    // Each side must have one to four characters. For "640x480" the separator is at 3 and 7 - 3 -
    // 1 = 3 characters follow it.
    if (x == std::string::npos || x == 0 || x + 1 >= s.size() || x > 4 || s.size() - x - 1 > 4)
        return false;
    int v[2] = {0, 0};
    std::string part[2] = {s.substr(0, x), s.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        for (char c : part[i]) {
            if (c < '0' || c > '9')
                return false;
            // "640" builds up as 6, 64, 640. Four digits give at most 9999, so the sum cannot
            // overflow before the range check below.
            v[i] = v[i] * 10 + (c - '0');
        }
        if (v[i] < 16 || v[i] > 4096)
            return false;
    }
    // The outputs are written only once both sides have passed, so a refused text leaves the
    // caller's size as it was.
    w = v[0];
    h = v[1];
    return true;
}

std::string current_dir() {
    // With an error code the call reports failure instead of throwing, and "." then stands for the
    // directory.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::current_path(ec);
    return ec ? std::string(".") : p.string();
}

} // namespace

Settings &settings() {
    static Settings s;
    return s;
}

Backend &backend() {
    if (!the_backend)
        the_backend = make_headless_backend();
    return *the_backend;
}

void ensure_init() {
    if (!initialised)
        platform_init(program_invocation_short_name);
}

} // namespace plat

void platform_init(const char *title) {
    using namespace plat;
    if (initialised)
        return;
    // Raised before the work is done, so a platform routine reached from here that calls
    // ensure_init returns at once instead of starting over.
    initialised = true;
    Settings &s = settings();
    if (title != nullptr && *title != '\0')
        s.title = title;

    std::string video = env("HOARDIX_VIDEO");
    if (video.empty() || video == "window") {
        s.headless = false;
    } else if (video == "headless") {
        s.headless = true;
    } else {
        bad_setting("HOARDIX_VIDEO must be \"window\" or \"headless\", not \"" + video + "\"");
    }
    std::string size = env("HOARDIX_SCREEN");
    if (!size.empty() && !parse_screen(size, s.width, s.height))
        bad_setting("HOARDIX_SCREEN must be WIDTHxHEIGHT (16 to 4096 each), not \"" + size + "\"");
    s.mouse_present = env("HOARDIX_MOUSE") != "none";
    s.printer = env("HOARDIX_PRINTER");
    s.printer_set = !s.printer.empty();
    s.drive_a = env("HOARDIX_DRIVE_A");
    s.drive_b = env("HOARDIX_DRIVE_B");
    s.start_dir = current_dir();
    s.input_path = env("HOARDIX_INPUT");

    if (!s.input_path.empty()) {
        std::ifstream in(s.input_path, std::ios::binary);
        std::ostringstream text;
        // An empty script file sets the fail state on text, not on in, so it passes the check
        // below and is loaded as an empty script.
        if (in)
            text << in.rdbuf();
        if (!in || in.bad()) {
            std::fprintf(stderr, "cannot read the input script %s: %s\n", s.input_path.c_str(),
                         std::strerror(errno));
            std::exit(4);
        }
        std::string error;
        if (!load_script(text.str(), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(4);
        }
    }
#ifdef __EMSCRIPTEN__
    // In the browser the page is the only screen there is, and an input
    // script is played as in the window, live input following it.
    s.headless = false;
    the_backend = make_page_backend();
#else
    the_backend = s.headless ? make_headless_backend() : make_window_backend();
#endif
    dos_init(s.start_dir, s.drive_a, s.drive_b);
    // Covers exits that bypass platform_exit. That routine closes the printer itself and then
    // comes here through std::exit, so printer_close must bear a second call.
    std::atexit([] { printer_close(); });
}

bool platform_headless() {
    plat::ensure_init();
    return plat::settings().headless;
}

void platform_present() {
    plat::ensure_init();
    plat::backend().present();
}

void platform_delay_ms(unsigned ms) {
    plat::ensure_init();
    plat::backend().delay_ms(ms);
}

namespace {
void (*close_handler)() = nullptr;
} // namespace

void platform_on_close(void (*handler)()) {
    close_handler = handler;
}

void plat::window_closed() {
    InputState &in = input();
    // Only notes the close; the handler itself runs later, from answer_close. Several closes
    // before that poll merge into one run, because this is a flag and not a count.
    if (close_handler != nullptr && !in.in_close_handler)
        in.close_pending = true;
    else
        in.close_requested = true;
}

void plat::answer_close() {
    InputState &in = input();
    if (!in.close_pending || close_handler == nullptr || in.in_close_handler)
        return;
    in.close_pending = false;
    in.close_requested = false;
    // Polls made by the handler's own dialogs come back into answer_close, and this flag makes
    // them return at the top.
    in.in_close_handler = true;
    // Whatever the poll interrupted gets its drawing settings and its
    // pointer back; the handler's windows draw with the pointer shown, also
    // over a loop that polls with it hidden (a text entry, a held button).
    keep_drawing_state();
    // The count itself is kept, not just whether the pointer shows: a loop two hides deep (-2)
    // gets 0 for the handler and -2 again afterwards, so its own later shows still match.
    const int visibility = in.visibility;
    if (in.visibility < 0) {
        in.visibility = 0;
        ++in.pointer_generation;
    }
    close_handler();
    if (in.visibility != visibility) {
        in.visibility = visibility;
        ++in.pointer_generation;
    }
    bring_back_drawing_state();
    // A close made while the handler's question was open was its answer.
    in.close_requested = false;
    in.in_close_handler = false;
}

namespace {
bool (*unsaved_query)() = nullptr;
} // namespace

void platform_on_unsaved(bool (*unsaved)()) {
    unsaved_query = unsaved;
}

bool plat::program_unsaved() {
    // Without a routine the null test ends the expression, and the answer is false.
    return unsaved_query != nullptr && unsaved_query();
}

bool platform_close_requested() {
    plat::InputState &in = plat::input();
    bool closed = in.close_requested;
    in.close_requested = false;
    return closed;
}

void platform_exit(int status) {
    // Graphics go first, then the printer. std::exit does not unwind the stack, so destructors of
    // the callers' local objects, such as PointerHidden, do not run.
    restorecrtmode();
    printer_close();
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(status);
}

void fatal_exit(int status, std::string_view message) {
    restorecrtmode();
    // Written by length, since a string_view need not end in a null byte.
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fflush(stdout);
    platform_exit(status);
}

void platform_main_screen_drawn() {
    plat::ensure_init();
    plat::backend().main_screen_drawn();
}

void platform_turn_wheel(int steps) {
    // Turns add up until a mouse read, and opposite ones cancel: 3 and then -1 leave 2.
    plat::input().wheel_coming += steps;
}

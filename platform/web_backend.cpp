// The web page's backend (the browser build): the framebuffer drawn into the
// page's canvas, scaled to it with sharp pixels as in the window, and the
// browser's keys, pointer and wheel turned into the old codes.
//
// The programs are polling loops; in the page they run as one long call that
// the browser can only interrupt where the program lets it (Asyncify
// suspends the whole call stack at a wait below and resumes it later). So
// when a poll finds nothing new, the backend waits for the page's next event
// and gives the browser back its thread meanwhile: an idle program runs no
// code, no timer and no animation frame. A loop that keeps polling without
// being idle (a script being played, a held button) hands the browser its
// thread once a display frame, so that the picture shows and events come in.
//
// The JavaScript half (web_glue.js) keeps the canvas, queues the page's
// events and waits; everything the programs see is decided here.
#include "platform/cp850.h"
#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/keycodes.h"
#include "platform/pointer_arrow.h"
#include "platform/sharp_scale.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// ---- The JavaScript half --------------------------------------------------------

// clang-format off
EM_JS(void, page_open, (const char *title, int width, int height), {
    Module.hoardixPlatform.open(UTF8ToString(title), width, height);
});
EM_JS(void, page_close, (), {
    Module.hoardixPlatform.close();
});
// The canvas's size in device pixels, as it is laid out now.
EM_JS(int, page_canvas_width, (), {
    return Module.hoardixPlatform.canvasWidth();
});
EM_JS(int, page_canvas_height, (), {
    return Module.hoardixPlatform.canvasHeight();
});
// Puts an opaque RGBA picture of width by height pixels onto the canvas.
EM_JS(void, page_put, (const void *rgba, int width, int height), {
    Module.hoardixPlatform.put(rgba, width, height);
});
// The oldest queued event: its kind (0: none) and up to four numbers in
// values; a key's name and code go into text as "KEY\tCODE".
EM_JS(int, page_next_event, (int *values, char *text, int size), {
    return Module.hoardixPlatform.nextEvent(values, text, size);
});
// Waits for the next event, or ms milliseconds (-1: no limit); 1 when an
// event came.
EM_ASYNC_JS(int, page_wait, (int ms), {
    return await Module.hoardixPlatform.wait(ms);
});
// Hands the browser its thread for a moment (no timer: a message to the page
// itself).
EM_ASYNC_JS(void, page_yield, (), {
    await Module.hoardixPlatform.yieldToBrowser();
});
EM_ASYNC_JS(void, page_sleep, (int ms), {
    await Module.hoardixPlatform.sleep(ms);
});
// At every input poll: whether the program holds unsaved changes and whether
// an input script is still being played.
EM_JS(void, page_polled, (int unsaved, int script_running), {
    Module.hoardixPlatform.polled(unsaved != 0, script_running != 0);
});
// The moment something happened, for the start-up benchmark.
EM_JS(void, page_mark, (const char *what), {
    Module.hoardixPlatform.mark(UTF8ToString(what));
});
// Keeps what the canvas shows now under the name (a snapshot step).
EM_JS(void, page_snapshot, (const char *name), {
    Module.hoardixPlatform.snapshot(UTF8ToString(name));
});
// Where the page's pointer last was over the canvas, in device pixels; 0
// when it has not been over it.
EM_JS(int, page_pointer, (int *xy), {
    return Module.hoardixPlatform.pointerAt(xy);
});
// clang-format on

namespace plat {

namespace {

// Event kinds of page_next_event.
enum Event {
    kNone = 0,
    kKey = 1,    // modifiers; text "KEY\tCODE"
    kMove = 2,   // x, y
    kDown = 3,   // x, y, button (0 left, 1 middle, 2 right)
    kUp = 4,     // x, y, button
    kWheel = 5,  // steps, up positive
    kResize = 6, // the canvas was laid out anew
    kRedraw = 7, // the canvas must be drawn again
    // The page's test hook asks for a snapshot at the next poll; the name
    // is the text.
    kSnapshot = 8,
};
// Modifier bits of a key event.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8, kAltGraph = 16;

constexpr int kUntilEvent = -1;
// Longest run of polls without handing the browser its thread: one display
// frame.
constexpr double kFrameMs = 1000.0 / 60.0;

// The palette as the canvas takes it: bytes red, green, blue, alpha in
// memory, so that a 32-bit pixel reads 0xAABBGGRR here.
std::uint32_t canvas_colour(std::uint32_t rgb) {
    return (rgb & 0x00FF00u) | ((rgb >> 16) & 0xFFu) | ((rgb & 0xFFu) << 16);
}

std::uint16_t named_key(std::string_view key, int mods) {
    using namespace keycode;
    struct Name {
        std::string_view name;
        std::uint16_t code;
    };
    static const Name names[] = {
        {"Enter", Enter}, {"Escape", Esc},     {"Esc", Esc},        {"Backspace", Backspace},
        {"ArrowUp", Up},  {"ArrowDown", Down}, {"ArrowLeft", Left}, {"ArrowRight", Right},
        {"Up", Up},       {"Down", Down},      {"Left", Left},      {"Right", Right},
        {"Home", Home},   {"End", End},        {"PageUp", PgUp},    {"PageDown", PgDn},
        {"Insert", Ins},  {"Delete", Del},     {"Del", Del},
    };
    if (key == "Tab")
        return (mods & kShift) ? 0x0F00 : Tab;
    for (const Name &n : names)
        if (n.name == key)
            return n.code;
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (char c : key.substr(1)) {
            if (c < '0' || c > '9')
                return 0;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 10)
            return static_cast<std::uint16_t>(F1 + ((n - 1) << 8));
    }
    return 0;
}

// The letter a to z of a key, from the character it gives in the user's
// layout or, failing that, from the key's place ("KeyA"); 0 when none.
char letter_of(std::string_view key, std::string_view code) {
    if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])))
        return static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<char>(code[3] - 'A' + 'a');
    return 0;
}

class PageBackend;
PageBackend *the_page = nullptr;

class PageBackend final : public Backend {
  public:
    bool open(int width, int height, const char *title) override;
    void close() override;
    void present() override;
    void pump(bool idle) override;
    void delay_ms(unsigned ms) override;
    void main_screen_drawn() override { main_screen_pending_ = true; }
    bool desktop_pointer(int &x, int &y) override;
    // Shows the screen without the pointer and keeps the canvas's picture
    // under the name.
    void snapshot(const std::string &name);

  private:
    void layout();
    bool changed() const;
    bool pointer_shown() const;
    void draw(bool with_pointer);
    bool take_events();
    void handle(int kind, const int *v, std::string_view text);
    void key(int mods, std::string_view key, std::string_view code);
    void map_pointer(int cx, int cy);
    void yield();

    bool open_ = false;
    int w_ = 0, h_ = 0;
    // The canvas, in device pixels.
    int canvas_w_ = 0, canvas_h_ = 0;
    ScaleAxis across_, down_;
    std::uint32_t colours_[16] = {};
    std::vector<std::uint8_t> shown_;
    std::vector<std::uint32_t> picture_;
    std::uint64_t shown_generation_ = ~0ull;
    std::uint64_t shown_pointer_ = ~0ull;
    bool shown_visible_ = false;
    bool dirty_ = true;
    bool first_picture_pending_ = true;
    bool main_screen_pending_ = false;
    bool last_pump_quiet_ = false;
    double last_present_ = -1e9;
    double last_yield_ = 0;
};

bool PageBackend::open(int width, int height, const char *title) {
    if (open_)
        return true;
    w_ = width;
    h_ = height;
    for (int i = 0; i < 16; ++i)
        colours_[i] = canvas_colour(palette[i]);
    page_open(title, width, height);
    open_ = true;
    the_page = this;
    layout();
    dirty_ = true;
    last_yield_ = emscripten_get_now();
    return true;
}

void PageBackend::close() {
    if (!open_)
        return;
    open_ = false;
    page_close();
}

// The canvas fills the page's screen area with the screen's shape kept (the
// page lays it out); the picture is drawn at the canvas's own size.
void PageBackend::layout() {
    const int cw = std::max(1, page_canvas_width());
    const int ch = std::max(1, page_canvas_height());
    if (cw == canvas_w_ && ch == canvas_h_)
        return;
    canvas_w_ = cw;
    canvas_h_ = ch;
    across_ = sharp_axis(w_, canvas_w_);
    down_ = sharp_axis(h_, canvas_h_);
    picture_.assign(static_cast<std::size_t>(canvas_w_) * canvas_h_, 0xFF000000u);
    dirty_ = true;
}

bool PageBackend::pointer_shown() const {
    const InputState &in = input();
    return in.visibility >= 0 && settings().mouse_present && in.reset_done;
}

bool PageBackend::changed() const {
    const bool visible = pointer_shown();
    return dirty_ || screen().generation != shown_generation_ || visible != shown_visible_ ||
           (visible && input().pointer_generation != shown_pointer_);
}

void PageBackend::draw(bool with_pointer) {
    const Screen &s = screen();
    if (s.pixels.size() != static_cast<std::size_t>(w_) * h_)
        return;
    const bool visible = with_pointer && pointer_shown();
    shown_.assign(s.pixels.begin(), s.pixels.end());
    if (visible)
        draw_pointer_arrow(shown_, w_, h_, input().x, input().y);
    sharp_scale(shown_.data(), w_, h_, colours_, across_, down_, picture_.data(), canvas_w_);
    page_put(picture_.data(), canvas_w_, canvas_h_);
    if (first_picture_pending_ &&
        std::any_of(s.pixels.begin(), s.pixels.end(), [](std::uint8_t p) { return p != 0; })) {
        page_mark("first picture");
        first_picture_pending_ = false;
    }
    shown_generation_ = s.generation;
    shown_pointer_ = input().pointer_generation;
    shown_visible_ = visible;
    // A picture without the pointer is drawn again with it at the next
    // presentation.
    dirty_ = !with_pointer;
    last_present_ = emscripten_get_now();
}

void PageBackend::present() {
    if (!open_ || !changed())
        return;
    // At most one picture per display frame; a later poll shows the rest.
    if (emscripten_get_now() - last_present_ < kFrameMs && !dirty_)
        return;
    draw(true);
}

void PageBackend::snapshot(const std::string &name) {
    if (!open_)
        return;
    layout();
    draw(false);
    page_snapshot(name.c_str());
}

bool PageBackend::desktop_pointer(int &x, int &y) {
    int xy[2] = {0, 0};
    if (!open_ || page_pointer(xy) == 0)
        return false;
    map_pointer(xy[0], xy[1]);
    x = input().x;
    y = input().y;
    return true;
}

// The screen pixel under the centre of the canvas pixel: the one whose
// square of the picture holds it.
void PageBackend::map_pointer(int cx, int cy) {
    auto screen_of = [](int at, int shown, int size) {
        return static_cast<int>(std::floor((at + 0.5) * size / shown));
    };
    set_pointer(screen_of(cx, canvas_w_, w_), screen_of(cy, canvas_h_, h_));
}

void PageBackend::key(int mods, std::string_view key, std::string_view code) {
    // The key the layout gives with AltGr (on some systems Ctrl and Alt
    // together) is a character of the layout.
    const bool alt_graph = (mods & kAltGraph) || ((mods & kCtrl) && (mods & kAlt));
    if (!alt_graph) {
        // Ctrl and the system key belong to the browser (reload, print,
        // close the tab); the programs have no use for them.
        if (mods & (kCtrl | kMeta))
            return;
        if (const std::uint16_t named = named_key(key, mods)) {
            push_key(named);
            return;
        }
        // Alt with a letter gives the bare scan code, as in the window.
        if (mods & kAlt) {
            if (const char letter = letter_of(key, code))
                push_key(static_cast<std::uint16_t>(
                    keycode::from_char(static_cast<unsigned char>(letter)) & 0xFF00));
            return;
        }
    }
    // A character: one code point of the user's layout ("a", "é", " "), as
    // its code page 850 character. One the code page does not hold (the
    // euro sign, another alphabet) has no key here.
    std::size_t length = 0;
    const int c = cp850::from_utf8(key, length);
    if (length == key.size() && cp850::is_text(c))
        push_key(keycode::from_char(static_cast<unsigned char>(c)));
}

void PageBackend::handle(int kind, const int *v, std::string_view text) {
    InputState &in = input();
    // Live input waits until the input script has been played.
    const bool live = !script_running() && settings().mouse_present;
    switch (kind) {
    case kKey: {
        if (script_running())
            break;
        const std::size_t tab = text.find('\t');
        key(v[0], text.substr(0, tab),
            tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1));
        break;
    }
    case kMove:
        if (live)
            map_pointer(v[0], v[1]);
        break;
    case kDown:
    case kUp: {
        if (!live)
            break;
        const int bit = v[2] == 0 ? 1 : v[2] == 2 ? 2 : v[2] == 1 ? 4 : 0;
        map_pointer(v[0], v[1]);
        const int before = in.buttons;
        if (kind == kDown)
            in.buttons |= bit;
        else
            in.buttons &= ~bit;
        if (in.buttons != before)
            in.button_news = true;
        break;
    }
    case kWheel:
        if (live)
            in.wheel_coming += v[0];
        break;
    case kResize:
        layout();
        dirty_ = true;
        break;
    case kRedraw:
        dirty_ = true;
        break;
    case kSnapshot:
        snapshot(std::string(text));
        break;
    default:
        break;
    }
}

bool PageBackend::take_events() {
    bool any = false;
    int values[4];
    char text[256];
    // A button change waits for a mouse query before anything else comes in.
    while (!input().button_news) {
        std::memset(values, 0, sizeof values);
        text[0] = '\0';
        const int kind = page_next_event(values, text, static_cast<int>(sizeof text));
        if (kind == kNone)
            break;
        handle(kind, values, text);
        any = true;
    }
    return any;
}

void PageBackend::yield() {
    page_yield();
    last_yield_ = emscripten_get_now();
}

void PageBackend::pump(bool idle) {
    if (!open_)
        return;
    page_polled(program_unsaved() ? 1 : 0, script_running() ? 1 : 0);
    if (input().button_news) {
        last_pump_quiet_ = false;
        present();
        if (emscripten_get_now() - last_yield_ >= kFrameMs)
            yield();
        return;
    }
    bool any = take_events();
    if (!any && idle && last_pump_quiet_) {
        // Nothing new at this poll nor the one before, and nothing drawn:
        // wait until something happens, or until a held-back picture is due.
        int timeout = kUntilEvent;
        if (changed()) {
            const double since = emscripten_get_now() - last_present_;
            timeout = since >= kFrameMs ? 0 : static_cast<int>(std::ceil(kFrameMs - since));
        }
        page_wait(timeout);
        last_yield_ = emscripten_get_now();
        any = take_events();
        present();
    } else if (emscripten_get_now() - last_yield_ >= kFrameMs) {
        present();
        yield();
        any = take_events() || any;
    }
    last_pump_quiet_ = !any;
    if (any)
        present();
    if (main_screen_pending_ && !changed()) {
        page_mark("main screen");
        main_screen_pending_ = false;
    }
}

void PageBackend::delay_ms(unsigned ms) {
    if (!open_)
        return;
    // The time it takes to show the frame is part of the pause.
    const double start = emscripten_get_now();
    if (changed())
        draw(true);
    const double left = ms - (emscripten_get_now() - start);
    if (left >= 1.0)
        page_sleep(static_cast<int>(left));
    else
        page_yield();
    last_yield_ = emscripten_get_now();
}

} // namespace

std::unique_ptr<Backend> make_page_backend() {
    return std::make_unique<PageBackend>();
}

} // namespace plat

// A snapshot step of an input script in the page: the canvas shows the
// screen without the pointer and its picture is kept under the file name as
// the script gives it (relative to the program directory), for the page's
// test hook to collect. No file is written.
bool write_snapshot(const char *path) {
    if (path == nullptr || plat::the_page == nullptr)
        return false;
    std::string name = path;
    const std::string &dir = plat::settings().start_dir;
    if (name.size() > dir.size() && name.compare(0, dir.size(), dir) == 0 &&
        name[dir.size()] == '/')
        name.erase(0, dir.size() + 1);
    plat::the_page->snapshot(name);
    return true;
}

// The window backend (SDL2): the framebuffer scaled to fill a desktop window
// (its shape kept, with sharp pixels), live keyboard and mouse turned into
// the old codes.
//
// The programs are polling loops without timers, so nothing on the screen
// can change unless an event arrives. When a poll finds nothing new, the
// backend therefore sleeps until the next event instead of spinning, with a
// time limit only while a picture is held back for the next display frame.
#include "platform/cp850.h"
#include "platform/internal.h"
#include "platform/keycodes.h"
#include "platform/pointer_arrow.h"
#include "platform/sharp_scale.h"
#include "platform/test_hooks.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace plat {

namespace {

// The time limit of a wait that ends only with an event: an idle program
// then never wakes for nothing.
constexpr int kUntilEvent = -1;

// Starts SDL's video system. Where no session bus runs (no address set and
// no bus at the user's usual place), the bus library SDL starts with would
// fork to look for a program that launches one; the window needs no bus, so
// for that start it is given an address where nothing answers.
bool start_video() {
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const bool no_bus = std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr &&
                        (runtime == nullptr || *runtime == '\0' ||
                         access((std::string(runtime) + "/bus").c_str(), F_OK) != 0);
    if (no_bus)
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", 1);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (no_bus)
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    return started;
}

// "WHAT at SECONDS" on standard error, on the monotonic clock, for the
// start-up benchmark.
void report_moment(const char *what) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "%s at %lld.%09ld\n", what, static_cast<long long>(t.tv_sec), t.tv_nsec);
}

std::uint16_t key_of_event(const SDL_KeyboardEvent &k) {
    using namespace keycode;
    const SDL_Keycode sym = k.keysym.sym;
    const Uint16 mod = k.keysym.mod;
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Enter;
    case SDLK_ESCAPE:
        return Esc;
    case SDLK_BACKSPACE:
        return Backspace;
    case SDLK_TAB:
        return (mod & KMOD_SHIFT) ? 0x0F00 : Tab;
    case SDLK_UP:
        return Up;
    case SDLK_DOWN:
        return Down;
    case SDLK_LEFT:
        return Left;
    case SDLK_RIGHT:
        return Right;
    case SDLK_HOME:
        return Home;
    case SDLK_END:
        return End;
    case SDLK_PAGEUP:
        return PgUp;
    case SDLK_PAGEDOWN:
        return PgDn;
    case SDLK_INSERT:
        return Ins;
    case SDLK_DELETE:
        return Del;
    default:
        break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F10)
        return static_cast<std::uint16_t>(F1 + ((sym - SDLK_F1) << 8));
    // The keypad without Num Lock moves like the grey keys.
    if (!(mod & KMOD_NUM)) {
        switch (sym) {
        case SDLK_KP_8:
            return Up;
        case SDLK_KP_2:
            return Down;
        case SDLK_KP_4:
            return Left;
        case SDLK_KP_6:
            return Right;
        case SDLK_KP_7:
            return Home;
        case SDLK_KP_1:
            return End;
        case SDLK_KP_9:
            return PgUp;
        case SDLK_KP_3:
            return PgDn;
        case SDLK_KP_0:
            return Ins;
        case SDLK_KP_PERIOD:
            return Del;
        default:
            break;
        }
    }
    // Control with a letter gives the control character, Alt the bare scan
    // code; plain characters arrive as text input, in the user's layout.
    // AltGr (right Alt, mode switch) only picks characters of the layout.
    if (sym < SDLK_a || sym > SDLK_z || (mod & (KMOD_RALT | KMOD_MODE)))
        return 0;
    std::uint16_t letter = keycode::from_char(static_cast<unsigned char>(sym));
    if (mod & KMOD_CTRL)
        return static_cast<std::uint16_t>((letter & 0xFF00) | (sym - SDLK_a + 1));
    if (mod & KMOD_LALT)
        return static_cast<std::uint16_t>(letter & 0xFF00);
    return 0;
}

class WindowBackend final : public Backend {
  public:
    bool open(int width, int height, const char *title) override;
    void close() override;
    void present() override;
    void pump(bool idle) override;
    void delay_ms(unsigned ms) override;
    void main_screen_drawn() override { main_screen_pending_ = report_main_screen_; }
    bool desktop_pointer(int &x, int &y) override;

  private:
    void handle(const SDL_Event &e);
    void layout();
    void draw();
    // Draws the pointer into shown_ at its place on the screen.
    void draw_pointer();
    void map_pointer(int wx, int wy);
    bool changed() const;
    // Waits up to ms milliseconds for an event (with kUntilEvent, until one
    // comes) and handles it with all that came with it; false when none came.
    bool wait(int ms);

    SDL_Window *window_ = nullptr;
    SDL_Renderer *renderer_ = nullptr;
    // The picture at the size it is shown, tex_w_ by tex_h_.
    SDL_Texture *texture_ = nullptr;
    int tex_w_ = 0, tex_h_ = 0;
    int w_ = 0, h_ = 0;
    // Where the picture goes in the window.
    SDL_Rect dst_{0, 0, 0, 0};
    ScaleAxis across_, down_;
    // The screen with the pointer drawn in.
    std::vector<std::uint8_t> shown_;
    std::uint64_t shown_generation_ = ~0ull;
    std::uint64_t shown_pointer_ = ~0ull;
    bool shown_visible_ = false;
    bool dirty_ = true; // the window needs drawing whatever changed
    Uint32 last_present_ = 0;
    Uint32 frame_ms_ = 16;
    bool last_pump_quiet_ = false;
    // HOARDIX_FIRST_FRAME=1: the moment the first picture that is not all
    // black reaches the window goes to standard error, for the start-up
    // benchmark.
    bool report_first_frame_ = false;
    // HOARDIX_MAIN_SCREEN=1: the moment the main screen shows and the main
    // loop polls input (see test_hooks.h).
    bool report_main_screen_ = false;
    bool main_screen_pending_ = false;
    // HOARDIX_FRAME_TIMES=1: each picture's size and the time it took to
    // draw and present go to standard error, for the benchmark of the
    // scaling.
    bool report_frame_times_ = false;
};

bool WindowBackend::open(int width, int height, const char *title) {
    if (window_ != nullptr)
        return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // One close of the window is one SDL_WINDOWEVENT_CLOSE, without a quit
    // event after it that would count as a second close.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    guard_x_errors();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The screen may blank while the program waits, as for any desktop
    // program; SDL would keep it on and ask the session's screensaver so at
    // the start.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A 640 by 480 picture scaled by a whole factor needs no graphics
    // hardware; without it the window starts sooner and the process needs a
    // fraction of the memory that loading an OpenGL driver takes. The
    // variables SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION override.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    report_first_frame_ = platform_switch_on(HOARDIX_TEST_SWITCH("HOARDIX_FIRST_FRAME"));
    report_main_screen_ = platform_switch_on(HOARDIX_TEST_SWITCH("HOARDIX_MAIN_SCREEN"));
    // Without a display SDL falls back to a driver that shows nothing (and
    // cannot wait for events, so an idle program would poll). That counts as
    // no display unless SDL_VIDEODRIVER asked for such a driver.
    const bool started = start_video();
    const char *driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    const char *asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        (asked == nullptr || std::strstr(asked, driver) == nullptr);
    if (!started || invisible) {
        std::fprintf(stderr,
                     "cannot open a window: %s\n(no display? HOARDIX_VIDEO=headless runs without "
                     "one)\n",
                     started ? "there is no display" : SDL_GetError());
        if (started)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::exit(5);
    }
    w_ = width;
    h_ = height;
    int factor = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Leave room for the title bar and frame of the window manager.
        int fw = (usable.w - 16) / width, fh = (usable.h - 48) / height;
        factor = std::max(1, std::min(fw, fh));
    }
    int window_w = width * factor, window_h = height * factor;
    // HOARDIX_WINDOW_SIZE=WxH (for the benchmark of the scaling): the
    // window opens at that size.
    if (const char *size = std::getenv("HOARDIX_WINDOW_SIZE")) {
        int w = 0, h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 48 && w <= 16384 &&
            h <= 16384) {
            window_w = w;
            window_h = h;
        }
    }
    report_frame_times_ = platform_switch_on(HOARDIX_TEST_SWITCH("HOARDIX_FRAME_TIMES"));
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        frame_ms_ = static_cast<Uint32>(std::max(1, 1000 / mode.refresh_rate));
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_w,
                               window_h, SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr)
        layout();
    if (texture_ == nullptr) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        std::exit(5);
    }
    SDL_SetWindowMinimumSize(window_, std::min(width, 320), std::min(height, 240));
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    // The first picture goes out at the first poll or pause, when there is
    // something on it: presenting the empty screen first would hold back the
    // first real picture by the time a frame takes.
    dirty_ = true;
    return true;
}

void WindowBackend::close() {
    if (window_ == nullptr)
        return;
    SDL_StopTextInput();
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

// The largest picture of the screen's shape that fits the window, centred,
// scaled with sharp pixels (see sharp_scale.h).
void WindowBackend::layout() {
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ww, &wh);
    if (ww <= 0 || wh <= 0) {
        if (texture_ != nullptr)
            return;
        ww = w_;
        wh = h_;
    }
    if (static_cast<long long>(ww) * h_ <= static_cast<long long>(wh) * w_) {
        dst_.w = ww;
        dst_.h = std::max(1, static_cast<int>(static_cast<long long>(ww) * h_ / w_));
    } else {
        dst_.h = wh;
        dst_.w = std::max(1, static_cast<int>(static_cast<long long>(wh) * w_ / h_));
    }
    dst_.x = (ww - dst_.w) / 2;
    dst_.y = (wh - dst_.h) / 2;
    if (texture_ != nullptr && tex_w_ == dst_.w && tex_h_ == dst_.h)
        return;
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    tex_w_ = dst_.w;
    tex_h_ = dst_.h;
    // Without an alpha channel the picture is copied onto the window as it
    // is, not blended.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 tex_w_, tex_h_);
    if (texture_ == nullptr) {
        // No memory for a picture that large: the screen's own size, which
        // the renderer then stretches.
        tex_w_ = w_;
        tex_h_ = h_;
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     tex_w_, tex_h_);
    }
    across_ = sharp_axis(w_, tex_w_);
    down_ = sharp_axis(h_, tex_h_);
    dirty_ = true;
}

bool WindowBackend::changed() const {
    const InputState &in = input();
    bool visible = in.visibility >= 0 && settings().mouse_present && in.reset_done;
    return dirty_ || screen().generation != shown_generation_ || visible != shown_visible_ ||
           (visible && in.pointer_generation != shown_pointer_);
}

void WindowBackend::draw() {
    timespec started{};
    clock_gettime(CLOCK_MONOTONIC, &started);
    const Screen &s = screen();
    const InputState &in = input();
    // The pointer is drawn over the presented picture only, never into the
    // framebuffer, and scaled with it.
    bool visible = in.visibility >= 0 && settings().mouse_present && in.reset_done;
    if (s.pixels.size() == static_cast<std::size_t>(w_) * h_) {
        shown_.assign(s.pixels.begin(), s.pixels.end());
        if (visible)
            draw_pointer();
        void *pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0 && pitch % 4 == 0) {
            sharp_scale(shown_.data(), w_, h_, palette, across_, down_,
                        static_cast<std::uint32_t *>(pixels), pitch / 4);
            SDL_UnlockTexture(texture_);
        }
    }
    // The picture covers the window but for two bands, which are black.
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ww, &wh);
    const SDL_Rect bands[] = {dst_.x > 0 ? SDL_Rect{0, 0, dst_.x, wh} : SDL_Rect{0, 0, ww, dst_.y},
                              dst_.x > 0 ? SDL_Rect{dst_.x + dst_.w, 0, ww - dst_.x - dst_.w, wh}
                                         : SDL_Rect{0, dst_.y + dst_.h, ww, wh - dst_.y - dst_.h}};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRects(renderer_, bands, 2);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst_);
    SDL_RenderPresent(renderer_);
    if (report_first_frame_ &&
        std::any_of(s.pixels.begin(), s.pixels.end(), [](std::uint8_t p) { return p != 0; })) {
        report_moment("first frame");
        report_first_frame_ = false;
    }
    shown_generation_ = s.generation;
    shown_pointer_ = in.pointer_generation;
    shown_visible_ = visible;
    dirty_ = false;
    last_present_ = SDL_GetTicks();
    if (report_frame_times_) {
        timespec done{};
        clock_gettime(CLOCK_MONOTONIC, &done);
        std::fprintf(stderr, "frame %dx%d %.3f ms\n", dst_.w, dst_.h,
                     static_cast<double>(done.tv_sec - started.tv_sec) * 1e3 +
                         static_cast<double>(done.tv_nsec - started.tv_nsec) / 1e6);
    }
}

void WindowBackend::draw_pointer() {
    draw_pointer_arrow(shown_, w_, h_, input().x, input().y);
}

void WindowBackend::present() {
    if (window_ == nullptr || !changed())
        return;
    // At most one picture per display frame; a later poll shows the rest.
    if (SDL_GetTicks() - last_present_ < frame_ms_ && !dirty_)
        return;
    draw();
}

bool WindowBackend::desktop_pointer(int &x, int &y) {
    if (window_ == nullptr || SDL_GetMouseFocus() != window_)
        return false;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    map_pointer(wx, wy);
    x = input().x;
    y = input().y;
    return true;
}

void WindowBackend::map_pointer(int wx, int wy) {
    if (dst_.w <= 0 || dst_.h <= 0)
        return;
    int ox = wx, oy = wy;
    // Window coordinates are in points; the picture is laid out in output
    // pixels, which differ on high-density displays.
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    if (ww > 0 && wh > 0 && (pw != ww || ph != wh)) {
        ox = wx * pw / ww;
        oy = wy * ph / wh;
    }
    // The screen pixel under the centre of the window pixel: the one whose
    // square of the picture holds it.
    auto screen_of = [](int at, int from, int shown, int size) {
        return static_cast<int>(std::floor((at - from + 0.5) * size / shown));
    };
    set_pointer(screen_of(ox, dst_.x, dst_.w, w_), screen_of(oy, dst_.y, dst_.h, h_));
}

void WindowBackend::handle(const SDL_Event &e) {
    InputState &in = input();
    // Live input waits until the input script has been played.
    const bool live = !script_running() && settings().mouse_present;
    switch (e.type) {
    case SDL_QUIT:
        window_closed();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            window_closed();
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   e.window.event == SDL_WINDOWEVENT_RESIZED) {
            layout();
            dirty_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            dirty_ = true;
        }
        break;
    case SDL_MOUSEMOTION:
        if (live)
            map_pointer(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (!live)
            break;
        int bit = e.button.button == SDL_BUTTON_LEFT     ? 1
                  : e.button.button == SDL_BUTTON_RIGHT  ? 2
                  : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                         : 0;
        map_pointer(e.button.x, e.button.y);
        int before = in.buttons;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            in.buttons |= bit;
        else
            in.buttons &= ~bit;
        if (in.buttons != before)
            in.button_news = true;
        break;
    }
    case SDL_MOUSEWHEEL:
        // Only vertical steps count; a wheel whose direction the desktop
        // turns around ("natural scrolling") is taken as the user sees it.
        if (live)
            in.wheel_coming += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
    case SDL_KEYDOWN: {
        const SDL_Keysym &ks = e.key.keysym;
        if ((ks.sym == SDLK_RETURN || ks.sym == SDLK_KP_ENTER) && (ks.mod & KMOD_ALT)) {
            if (e.key.repeat == 0) {
                bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                layout();
                dirty_ = true;
            }
            break;
        }
        if (script_running())
            break;
        std::uint16_t code = key_of_event(e.key);
        if (code != 0)
            push_key(code);
        break;
    }
    case SDL_TEXTINPUT:
        if (script_running())
            break;
        // The text comes in UTF-8, in the user's layout; each character
        // arrives as its code page 850 character. One the code page does not
        // hold (the euro sign, another alphabet) has no key here.
        for (std::string_view text = e.text.text; !text.empty();) {
            std::size_t length = 0;
            const int c = cp850::from_utf8(text, length);
            text.remove_prefix(length);
            if (cp850::is_text(c))
                push_key(keycode::from_char(static_cast<unsigned char>(c)));
        }
        break;
    default:
        break;
    }
}

bool WindowBackend::wait(int ms) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms == kUntilEvent ? kUntilEvent : std::max(0, ms)))
        return false;
    handle(e);
    while (!input().button_news && SDL_PollEvent(&e))
        handle(e);
    return true;
}

void WindowBackend::pump(bool idle) {
    if (window_ == nullptr)
        return;
    SDL_Event e;
    bool any = false;
    // A button change waits for a mouse query before anything else comes in.
    if (input().button_news) {
        last_pump_quiet_ = false;
        present();
        return;
    }
    while (!input().button_news && SDL_PollEvent(&e)) {
        handle(e);
        any = true;
    }
    if (!any && idle && last_pump_quiet_ && !close_waiting(input())) {
        // Nothing new at this poll nor the one before, and nothing drawn:
        // sleep until something happens, or until a held-back picture is due.
        // Nothing else can change without an event: script steps, waiting
        // keys, a button change not yet read and the silence after a close
        // all keep the poll from being idle, and pauses wait on their own.
        int timeout = kUntilEvent;
        if (changed()) {
            Uint32 since = SDL_GetTicks() - last_present_;
            timeout = since >= frame_ms_ ? 0 : static_cast<int>(frame_ms_ - since);
        }
        any = wait(timeout);
        present();
    }
    last_pump_quiet_ = !any;
    if (any)
        present();
    if (main_screen_pending_ && !changed()) {
        report_moment("main screen");
        main_screen_pending_ = false;
    }
}

void WindowBackend::delay_ms(unsigned ms) {
    if (window_ == nullptr)
        return;
    // The time it takes to show the frame is part of the pause.
    Uint32 start = SDL_GetTicks();
    if (changed())
        draw();
    for (;;) {
        Uint32 spent = SDL_GetTicks() - start;
        if (spent >= ms || close_waiting(input()))
            break;
        wait(static_cast<int>(ms - spent));
    }
}

} // namespace

std::unique_ptr<Backend> make_window_backend() {
    return std::make_unique<WindowBackend>();
}

} // namespace plat

// The window backend (SDL2): the framebuffer scaled by a whole factor into a
// desktop window, live keyboard and mouse turned into the old codes.
//
// The programs are polling loops without timers, so nothing on the screen
// can change unless an event arrives. When a poll finds nothing new, the
// backend therefore sleeps in SDL_WaitEventTimeout instead of spinning.
#include "platform/internal.h"
#include "platform/keycodes.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace plat {

namespace {

// Longest sleep of an idle poll. Nothing depends on it; it only bounds how
// long the process waits without looking at anything.
constexpr int kIdleWaitMs = 1000;

// The pointer: X outline, o body, anything else transparent.
const char *const kArrow[] = {
    "X          ", "XX         ", "XoX        ", "XooX       ", "XoooX      ", "XooooX     ",
    "XoooooX    ", "XooooooX   ", "XoooooooX  ", "XooooooooX ", "XoooooXXXXX", "XooXooX    ",
    "XoX XooX   ", "XX  XooX   ", "X    XooX  ", "     XooX  ", "      XooX ", "      XXX  ",
};
constexpr int kArrowW = 11;
constexpr int kArrowH = 18;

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
    void sleep_s(unsigned seconds) override { delay_ms(seconds * 1000u); }
    bool desktop_pointer(int &x, int &y) override;

  private:
    void handle(const SDL_Event &e);
    void layout();
    void draw();
    void map_pointer(int wx, int wy);
    bool changed() const;
    // Waits for events up to ms milliseconds (or until one arrives when
    // until_event), handling all that came.
    bool wait(int ms);

    SDL_Window *window_ = nullptr;
    SDL_Renderer *renderer_ = nullptr;
    SDL_Texture *texture_ = nullptr;
    SDL_Texture *arrow_ = nullptr;
    int w_ = 0, h_ = 0;
    SDL_Rect dst_{0, 0, 0, 0};
    double scale_ = 1;
    std::vector<std::uint32_t> rgb_;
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
    // A 640 by 480 picture scaled by a whole factor needs no graphics
    // hardware; without it the window starts sooner and the process needs a
    // fraction of the memory that loading an OpenGL driver takes. The
    // variables SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION override.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char *probe = std::getenv("HOARDIX_FIRST_FRAME");
    report_first_frame_ = probe != nullptr && std::strcmp(probe, "1") == 0;
    // Without a display SDL falls back to a driver that shows nothing (and
    // cannot wait for events, so an idle program would poll). That counts as
    // no display unless SDL_VIDEODRIVER asked for such a driver.
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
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
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        frame_ms_ = static_cast<Uint32>(std::max(1, 1000 / mode.refresh_rate));
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width * factor, height * factor, SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture_ == nullptr) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        std::exit(5);
    }
    SDL_SetWindowMinimumSize(window_, std::min(width, 320), std::min(height, 240));
    std::vector<std::uint32_t> arrow(kArrowW * kArrowH, 0);
    for (int y = 0; y < kArrowH; ++y)
        for (int x = 0; kArrow[y][x] != '\0' && x < kArrowW; ++x)
            arrow[y * kArrowW + x] = kArrow[y][x] == 'X'   ? 0xFF000000u
                                     : kArrow[y][x] == 'o' ? 0xFFFFFFFFu
                                                           : 0u;
    arrow_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                               kArrowW, kArrowH);
    if (arrow_ != nullptr) {
        SDL_UpdateTexture(arrow_, nullptr, arrow.data(), kArrowW * 4);
        SDL_SetTextureBlendMode(arrow_, SDL_BLENDMODE_BLEND);
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    rgb_.assign(static_cast<std::size_t>(width) * height, 0);
    layout();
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
    if (arrow_)
        SDL_DestroyTexture(arrow_);
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    arrow_ = texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

// The picture at the largest whole factor that fits the window, centred;
// below factor 1 (a window smaller than the screen) it shrinks to fit.
void WindowBackend::layout() {
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &ww, &wh);
    if (ww <= 0 || wh <= 0)
        return;
    int factor = std::min(ww / w_, wh / h_);
    scale_ =
        factor >= 1 ? factor : std::min(static_cast<double>(ww) / w_, static_cast<double>(wh) / h_);
    dst_.w = static_cast<int>(w_ * scale_);
    dst_.h = static_cast<int>(h_ * scale_);
    dst_.x = (ww - dst_.w) / 2;
    dst_.y = (wh - dst_.h) / 2;
}

bool WindowBackend::changed() const {
    const InputState &in = input();
    bool visible = in.visibility >= 0 && settings().mouse_present && in.reset_done;
    return dirty_ || screen().generation != shown_generation_ || visible != shown_visible_ ||
           (visible && in.pointer_generation != shown_pointer_);
}

void WindowBackend::draw() {
    const Screen &s = screen();
    const InputState &in = input();
    if (s.pixels.size() == rgb_.size())
        for (std::size_t i = 0; i < rgb_.size(); ++i)
            rgb_[i] = 0xFF000000u | palette[s.pixels[i] & 15];
    SDL_UpdateTexture(texture_, nullptr, rgb_.data(), w_ * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst_);
    bool visible = in.visibility >= 0 && settings().mouse_present && in.reset_done;
    if (visible && arrow_ != nullptr) {
        // Drawn over the presented picture only, never into the framebuffer.
        SDL_Rect r{dst_.x + static_cast<int>(in.x * scale_),
                   dst_.y + static_cast<int>(in.y * scale_),
                   std::max(1, static_cast<int>(kArrowW * scale_)),
                   std::max(1, static_cast<int>(kArrowH * scale_))};
        SDL_RenderSetClipRect(renderer_, &dst_);
        SDL_RenderCopy(renderer_, arrow_, nullptr, &r);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_RenderPresent(renderer_);
    if (report_first_frame_ &&
        std::any_of(s.pixels.begin(), s.pixels.end(), [](std::uint8_t p) { return p != 0; })) {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        std::fprintf(stderr, "first frame at %lld.%09ld\n", static_cast<long long>(t.tv_sec),
                     t.tv_nsec);
        report_first_frame_ = false;
    }
    shown_generation_ = s.generation;
    shown_pointer_ = in.pointer_generation;
    shown_visible_ = visible;
    dirty_ = false;
    last_present_ = SDL_GetTicks();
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
    if (scale_ <= 0)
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
    set_pointer(static_cast<int>((ox - dst_.x) / scale_), static_cast<int>((oy - dst_.y) / scale_));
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
        for (const char *p = e.text.text; *p != '\0'; ++p) {
            unsigned char c = static_cast<unsigned char>(*p);
            // Characters beyond ASCII have no key of the old keyboard here.
            if (c >= 32 && c < 127)
                push_key(keycode::from_char(c));
        }
        break;
    default:
        break;
    }
}

bool WindowBackend::wait(int ms) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, std::max(0, ms)))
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
        int timeout = kIdleWaitMs;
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

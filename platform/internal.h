// What the parts of the platform layer share among themselves; nothing
// outside platform/ includes this.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// The settings, read once from the environment by platform_init.
struct Settings {
    bool headless = false;
    std::string input_path; // empty: no input script
    int width = 640;
    int height = 480;
    bool mouse_present = true;
    bool printer_set = false;
    std::string printer; // a file path or "|COMMAND"
    std::string drive_a; // empty: a drive without a disk
    std::string drive_b;
    std::string start_dir; // the program directory (current at start-up)
    std::string title = "hoardix";
};
Settings &settings();
// Runs platform_init with a default title when nobody did yet.
void ensure_init();

// The framebuffer: one colour number (0..15) per pixel, row by row.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool open = false;
    // Raised by every drawing, so a backend sees whether anything changed.
    std::uint64_t generation = 0;
};
Screen &screen();
// The standard 16-colour palette as 0xRRGGBB.
extern const std::uint32_t palette[16];

// How the picture reaches the user and live input reaches the program.
class Backend {
  public:
    virtual ~Backend() = default;
    // Opens the screen at initgraph; false when it cannot be shown.
    virtual bool open(int width, int height, const char *title) = 0;
    virtual void close() = 0;
    // Shows the picture (and pointer) when either changed.
    virtual void present() = 0;
    // Takes in live events. idle: the program found nothing new at its last
    // poll and drew nothing since, so the backend may wait for an event.
    virtual void pump(bool idle) = 0;
    virtual void delay_ms(unsigned ms) = 0;
    // The program's main screen is drawn and its main loop starts reading
    // input (for the start-up benchmark's report; see test_hooks.h).
    virtual void main_screen_drawn() {}
    // Where the desktop's pointer stands over the picture, in screen pixels;
    // false when it is not over the window (or there is no desktop).
    virtual bool desktop_pointer(int &x, int &y) { return false; }
};
Backend &backend();
std::unique_ptr<Backend> make_headless_backend();
std::unique_ptr<Backend> make_window_backend();
// The web page's canvas, in the browser build (web_backend.cpp).
std::unique_ptr<Backend> make_page_backend();
// Before the window system starts: no X error ends the program (see
// x_errors.cpp).
void guard_x_errors();

// Input state shared by the backends and the script player.
struct InputState {
    int x = 0;
    int y = 0;
    int buttons = 0;
    int visibility = -1; // 0 shows the pointer
    bool reset_done = false;
    // A close of the window that the program reads with
    // platform_close_requested (no close handler, or one came while the
    // handler ran).
    bool close_requested = false;
    // A close waits for the next input poll to run the program's handler.
    bool close_pending = false;
    bool in_close_handler = false;
    // A live button went down or up and no mouse query has read it yet; the
    // window takes in no further events until one has, so that even the
    // quickest click is seen.
    bool button_news = false;
    // Raised when the pointer's look on screen changes (position or
    // visibility), so the window presents it again.
    std::uint64_t pointer_generation = 0;
    // Wheel steps (up positive) that came since the last mouse read, and
    // those that read saw, until mouse_wheel takes them.
    int wheel_coming = 0;
    int wheel_seen = 0;
};
InputState &input();
// The user closed the window: the program's close handler runs at the next
// input poll, or, without one (or while it runs), the close flag goes up.
void window_closed();
// At the end of each input poll: runs the close handler when a close waits
// for it.
void answer_close();
// True while a close waits to be answered: pauses end early and the idle
// wait does not sleep.
inline bool close_waiting(const InputState &in) {
    return in.close_pending || in.close_requested;
}
// The drawing settings of the graphics interface (colours, fill, viewport,
// text style), kept aside while the close handler draws over whatever is
// open, and brought back after.
void keep_drawing_state();
void bring_back_drawing_state();
// What the program's routine set with platform_on_unsaved says now (false
// without one).
bool program_unsaved();
// Puts a key into the keyboard queue (dropped when the queue is full).
void push_key(std::uint16_t code);
// Moves the pointer, clamped to the screen.
void set_pointer(int x, int y);
// True while input script steps remain (live input is then ignored).
bool script_running();
// Loads the script (called by platform_init); false with a message when a
// line cannot be read.
bool load_script(const std::string &text, std::string &error);

} // namespace plat

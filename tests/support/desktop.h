// The real desktop for the tests of the window: a virtual X server with a
// small window manager, the programs started in it, keys, clicks and window
// closes sent as a person (or the window manager's close button) sends them,
// and pictures of what the screen shows. Tests skip themselves when the
// tools are missing (Xvfb, xdotool; openbox and ImageMagick's import are
// used when there).
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dt {

// True when the program is on PATH.
bool on_path(const char *program);
// "" when the real-window tests can run here, else what is missing.
std::string missing_tools();

// Waits for a child for at most about limit_s seconds; kills it after that.
// Returns its exit status, or -1 when it had to be killed or died of a
// signal.
int wait_child(pid_t pid, int limit_s);

// Under the test command (HOARDIX_TEST set) every real-window test runs
// alone, and ctest and scripts/random-order.sh tell it so with
// HOARDIX_TEST_ALONE: they run so every suite whose name begins with Window
// or RealWindow (tests/CMakeLists.txt). True when the test runs alone or by
// hand; a test that does not is failed by DesktopTest and Desktop::start.
bool runs_alone();

// A virtual X server on a display number it picks itself, with openbox as
// its window manager when openbox is installed and with_wm is set; none
// (false, and the test fails) for a test that does not run alone.
struct Desktop {
    pid_t server = -1;
    pid_t wm = -1;
    std::string name; // ":N"
    bool start(int width = 1024, int height = 768, bool with_wm = true);
    ~Desktop();
};

// The fixture of a real-window test: failed when it does not run alone,
// skipped when a tool is missing, else a desktop of its own for each test.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override;
    Desktop desktop;
};

// A program with a real window, its standard output and error in files
// beside its directory (DIR-stdout.txt, DIR-stderr.txt).
struct Program {
    pid_t pid = -1;
    std::string dir;
    std::string display;
    std::string window; // the X window id, once found
    std::string out() const;
    std::string err() const;
    // Waits for the end; the exit status, or -1 (see wait_child).
    int wait(int limit_s = 30);
    bool running() const;
};

// Starts program (a path) in dir on the display; env adds variables (an
// empty value removes one). Waits until its window has drawn in its final
// size and sets window; window stays empty when none appeared.
Program start(const std::string &program, const std::string &dir, const std::string &display,
              const std::map<std::string, std::string> &env = {});

// Runs xdotool with the arguments on the display; its standard output.
std::string xdotool(const std::string &display, const std::string &args);

// After each action: a short pause, then a wait (bounded, for slow
// machines) until the program sleeps for want of input, seen several times
// in a row. A person types at a pace that lets the program take in each
// action first.
void pace(const Program &p);

// Pointer moves, clicks, keys (xdotool key names) and text, at a person's
// pace. Coordinates are in the program's 640 by 480 screen.
void point_at(const Program &p, int x, int y);
void click_at(const Program &p, int x, int y);
void wheel(const Program &p, int x, int y, bool down, int steps = 1);
void press(const Program &p, const std::string &keys);
void type_text(const Program &p, const std::string &utf8);

// Switches the keyboard of the desktop to an XKB layout ("de", "fr", "ch"),
// as a user's settings do; false when setxkbmap is missing or refuses.
bool keyboard_layout(const std::string &display, const std::string &layout);

// Asks the window to close, as a window manager's close button does (a
// WM_DELETE_WINDOW message).
bool send_close(const Program &p);
// The same for a window named by its id on a display (empty: the one of
// $DISPLAY).
bool send_close(const std::string &display, const std::string &window);

// The window's inner size and place on the screen.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};
Geometry geometry(const Program &p);
// Waits until the window's inside has a size (a window manager on a loaded
// machine may take seconds to carry out a resize or full screen), at most
// limit_s seconds, then until the program has settled; the geometry last
// seen.
Geometry wait_for_size(const Program &p, int width, int height, int limit_s = 30);
// What the window manager holds of the window's state (_NET_WM_STATE) and
// which window has the focus, for a failure's message.
std::string window_state(const Program &p);
// Resizes the window (through the window manager when there is one) and
// waits until the program has drawn at the new size.
void resize(const Program &p, int width, int height);

// A picture of the whole virtual screen as the X server shows it, pointer
// included.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;        // 3 bytes a pixel
    std::uint32_t at(int x, int y) const; // 0xRRGGBB
    bool empty() const { return width == 0; }
};
// Takes the picture (the pointer is drawn in, as a person sees it). Saves it
// as PNG to save_as when given. Empty when it could not be taken.
Picture grab(const std::string &display, const std::string &save_as = "");

// The box of the picture where the program's screen shows: the part of the
// window that is not the black border around the scaled screen.
Geometry presented_box(const Picture &pic, const Geometry &window);
// The colour the X screen shows at (x, y) of the program's screen, which
// fills the window g with its aspect kept, centred; 0xFFFFFFFF outside the
// X screen.
std::uint32_t shown_at(const Picture &pic, const Geometry &g, double x, double y);
// Whether c is want, give or take 0x30 in each of red, green and blue (a
// window's scaling softens edges), and not outside the X screen.
bool near(std::uint32_t c, std::uint32_t want);

} // namespace dt

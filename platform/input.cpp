// Mouse driver, keyboard queue and the player of the input script.
//
// Every input poll (a mouse query, a key read, a wait for a key) first lets
// the script apply at most one step, then lets the backend take in live
// events, then answers from the shared state.
#include "platform/input.h"

#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/script.h"
#include "platform/test_hooks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>

namespace plat {

namespace {

// Enough for any typed-ahead burst; beyond it keys are dropped, as the old
// keyboard buffer did when full.
constexpr std::size_t kQueueLimit = 4096;
// Polls in a row that cannot make progress before the player moves on (see
// play()); only a program that never looks at the mouse meets this.
constexpr long kStallLimit = 1000000;
// Polls in a row of the other kind after which the next step is applied
// anyway: a key typed while only the mouse is read waits in the queue, a
// click while only keys are read is seen by the next mouse query.
constexpr long kOtherKindPatience = 1000;

// State lives in function-local statics so that it is ready whenever the
// first poll comes, even from another file's static initialisation.
std::deque<std::uint16_t> &key_queue() {
    static std::deque<std::uint16_t> q;
    return q;
}

enum class Poll { Key, Mouse, WaitKey };

struct Player {
    std::vector<ScriptStep> steps;
    std::size_t next = 0;
    // Mouse queries that still have to see the button down before the next
    // step; 0 when none is pending.
    int must_see = 0;
    // The button goes up once must_see reaches 0 (hold, rclick).
    bool release_after = false;
    long stall = 0;
    // Polls in a row that were not of the next step's kind.
    long other_kind = 0;
    // Script lines before whose step the window is closed (a test setting),
    // and the step before which the last such close was made.
    std::vector<int> close_lines;
    std::size_t closed_before = ~std::size_t{0};
};
Player &the_player() {
    static Player p;
    return p;
}

bool blocked() {
    return the_player().must_see > 0;
}

void snapshot(const ScriptStep &st) {
    std::filesystem::path p(st.file);
    if (p.is_relative())
        p = std::filesystem::path(settings().start_dir) / p;
    if (!write_snapshot(p.c_str()))
        std::fprintf(stderr, "input script line %d: cannot write snapshot %s\n", st.line,
                     st.file.c_str());
}

void apply(const ScriptStep &st) {
    InputState &in = input();
    Player &p = the_player();
    switch (st.kind) {
    case ScriptStep::Kind::Key:
    case ScriptStep::Kind::Keys:
        for (std::uint16_t k : st.keys)
            push_key(k);
        break;
    case ScriptStep::Kind::Move:
        set_pointer(st.x, st.y);
        break;
    case ScriptStep::Kind::Press:
        set_pointer(st.x, st.y);
        in.buttons |= 1;
        p.must_see = 1;
        p.release_after = false;
        break;
    case ScriptStep::Kind::Release:
        in.buttons &= ~1;
        break;
    case ScriptStep::Kind::Hold:
        set_pointer(st.x, st.y);
        in.buttons |= 1;
        p.must_see = st.n;
        p.release_after = true;
        break;
    case ScriptStep::Kind::RClick:
        set_pointer(st.x, st.y);
        in.buttons |= 2;
        p.must_see = 1;
        p.release_after = true;
        break;
    case ScriptStep::Kind::Snap:
        snapshot(st);
        break;
    }
}

[[noreturn]] void script_ended() {
    std::fflush(stdout);
    std::fputs("input script ended\n", stderr);
    platform_exit(3);
}

// True for the steps a key read takes; the pointer's steps go to a mouse
// query.
bool wants_key_poll(const ScriptStep &st) {
    switch (st.kind) {
    case ScriptStep::Kind::Key:
    case ScriptStep::Kind::Keys:
    case ScriptStep::Kind::Snap:
        return true;
    default:
        return false;
    }
}

// True once for the first step of a line listed in HOARDIX_CLOSE_AT.
bool close_due(Player &p) {
    if (p.close_lines.empty() || p.next >= p.steps.size() || p.closed_before == p.next)
        return false;
    const int line = p.steps[p.next].line;
    if (p.next > 0 && p.steps[p.next - 1].line == line)
        return false; // inside a typed text
    if (std::find(p.close_lines.begin(), p.close_lines.end(), line) == p.close_lines.end())
        return false;
    p.closed_before = p.next;
    return true;
}

// The step at this poll, when one is due. Returns after at most one step.
void play(Poll kind) {
    Player &p = the_player();
    if (blocked()) {
        // A wait for a key never sees the mouse, so it cannot wait for a
        // query to see the button; it lets the script go on. A loop that
        // reads keys only would stall the same way; it goes on after a while.
        if (kind == Poll::WaitKey || (kind == Poll::Key && ++p.stall > kStallLimit)) {
            p.must_see = 0;
            if (p.release_after)
                input().buttons = 0;
            p.stall = 0;
        }
        return;
    }
    if (close_due(p)) {
        // The close takes this poll; the step follows at a later one.
        window_closed();
        return;
    }
    if (p.next < p.steps.size()) {
        // Each step waits for a poll of its own kind, as a person acts on
        // what the program is reading: keys and snapshots at a key read or a
        // wait for a key, pointer steps at a mouse query.
        const ScriptStep &st = p.steps[p.next];
        if (wants_key_poll(st) != (kind != Poll::Mouse) && ++p.other_kind <= kOtherKindPatience)
            return;
        p.other_kind = 0;
        p.stall = 0;
        apply(p.steps[p.next++]);
        return;
    }
    if (!settings().headless)
        return;
    // Nothing left to apply: the run is over unless a typed-ahead key is
    // still there to be read.
    if (key_queue().empty())
        script_ended();
    if (kind == Poll::Mouse && ++p.stall > kStallLimit)
        script_ended();
}

// After a mouse query answered: count it when it saw the pending button.
void seen_by_query() {
    Player &p = the_player();
    if (!blocked())
        return;
    if (--p.must_see == 0 && p.release_after) {
        input().buttons = 0;
        p.release_after = false;
    }
}

std::uint64_t last_generation = 0;

// Lets the backend show the picture and take in live events. The poll is
// idle when nothing was drawn since the previous poll and nothing waits.
void pump(bool found_nothing) {
    Backend &b = backend();
    std::uint64_t gen = screen().generation;
    bool idle = found_nothing && gen == last_generation && !script_running();
    last_generation = gen;
    b.present();
    b.pump(idle);
}

// Key reads in a row after which a button change that no mouse query came
// to read stops holding back live events (a loop that reads keys only).
constexpr int kNewsPatience = 1000;
int key_polls_since_news = 0;

void poll(Poll kind) {
    ensure_init();
    play(kind);
    InputState &in = input();
    if (in.button_news && kind != Poll::Mouse &&
        (kind == Poll::WaitKey || ++key_polls_since_news > kNewsPatience))
        in.button_news = false;
    if (!in.button_news)
        key_polls_since_news = 0;
    if (!settings().headless)
        pump(kind == Poll::Mouse || key_queue().empty());
    answer_close();
}

} // namespace

InputState &input() {
    static InputState s;
    return s;
}

void push_key(std::uint16_t code) {
    if (key_queue().size() < kQueueLimit)
        key_queue().push_back(code);
}

void set_pointer(int x, int y) {
    InputState &in = input();
    int w = std::max(1, screen().width > 0 ? screen().width : settings().width);
    int h = std::max(1, screen().height > 0 ? screen().height : settings().height);
    int nx = std::clamp(x, 0, w - 1), ny = std::clamp(y, 0, h - 1);
    if (nx != in.x || ny != in.y)
        ++in.pointer_generation;
    in.x = nx;
    in.y = ny;
}

bool script_running() {
    return the_player().next < the_player().steps.size() || blocked();
}

bool load_script(const std::string &text, std::string &error) {
    the_player() = Player{};
    the_player().close_lines = platform_close_lines();
    return parse_script(text, the_player().steps, error);
}

} // namespace plat

using plat::input;

std::uint16_t mouse_reset() {
    plat::ensure_init();
    plat::InputState &in = input();
    in.reset_done = true;
    in.visibility = -1;
    in.buttons = 0;
    in.wheel_coming = in.wheel_seen = 0;
    ++in.pointer_generation;
    if (!plat::settings().mouse_present)
        return 0;
    plat::set_pointer(plat::settings().width / 2, plat::settings().height / 2);
    // In a window the pointer is where the desktop's pointer is: the arrow is
    // drawn under it from the start, not in the middle until the first move.
    int x = 0, y = 0;
    if (!plat::script_running() && plat::backend().desktop_pointer(x, y))
        plat::set_pointer(x, y);
    return 0xFFFF;
}

void mouse_show() {
    plat::InputState &in = input();
    if (in.visibility < 0) {
        ++in.visibility;
        ++in.pointer_generation;
    }
}

void mouse_hide() {
    plat::InputState &in = input();
    --in.visibility;
    ++in.pointer_generation;
}

bool mouse_visible() {
    return input().visibility >= 0 && plat::settings().mouse_present;
}

void mouse_read(int *x, int *y, int *buttons) {
    plat::poll(plat::Poll::Mouse);
    plat::InputState &in = input();
    int b = in.buttons;
    if (x)
        *x = in.x;
    if (y)
        *y = in.y;
    if (buttons)
        *buttons = b;
    // The change of the buttons is read: live events may come in again.
    in.button_news = false;
    in.wheel_seen = plat::close_waiting(in) ? 0 : in.wheel_coming;
    in.wheel_coming = 0;
    plat::seen_by_query();
}

int mouse_wheel() {
    const int steps = input().wheel_seen;
    input().wheel_seen = 0;
    return steps;
}

std::uint16_t kb_poll() {
    plat::poll(plat::Poll::Key);
    if (plat::key_queue().empty())
        return 0;
    std::uint16_t k = plat::key_queue().front();
    plat::key_queue().pop_front();
    return k;
}

std::uint16_t kb_wait() {
    for (;;) {
        plat::poll(plat::Poll::WaitKey);
        // A close that no handler took is for the caller to see.
        if (input().close_requested)
            return 0;
        // Without an open window no key can ever come.
        if (!plat::settings().headless && !plat::screen().open && plat::key_queue().empty() &&
            !plat::script_running())
            return 0;
        if (!plat::key_queue().empty()) {
            std::uint16_t k = plat::key_queue().front();
            plat::key_queue().pop_front();
            return k;
        }
    }
}

void kb_flush() {
    plat::key_queue().clear();
}

void platform_expect_pointer_shown(const char *where) {
    static const bool checking = platform_switch_on(HOARDIX_TEST_SWITCH("HOARDIX_POINTER_CHECK"));
    if (!checking)
        return;
    const plat::InputState &in = plat::input();
    // Before the mouse driver's reset (the logo) nothing shows the pointer.
    if (!in.reset_done || in.visibility == 0)
        return;
    std::fflush(stdout);
    std::fprintf(stderr, "pointer hidden in %s (count %d)\n", where, in.visibility);
    std::abort();
}

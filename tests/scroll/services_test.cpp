// The lowest toolkit services: polling the keyboard and the mouse, the hit
// test and opening graphics. Input is played by a small program (this test
// program started again with SERVICES_PROBE set) headless with a script.
#include "platform/graphics.h"
#include "platform/input.h"
#include "scroll/services.h"
#include "support/harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the letters of SERVICES_PROBE in order, printing what each returns:
// g getkey, q mouse_query, w kbwait, W Mwait, i mouse_installed,
// h MouseState(0), s MouseState(1), v the pointer's visibility, - nothing.
int services_probe(const std::string &ops) {
    init_graphics();
    std::printf("graphics %d %d colour %d\n", MaxX, MaxY, getcolor());
    for (char op : ops) {
        switch (op) {
        case 'g':
            // The result goes into the global key, the same one that kbwait leaves its value in,
            // so the later "w" line can show what kbwait did to it.
            key = getkey();
            std::printf("getkey %04X\n", key);
            break;
        case 'q': {
            // The call stands on its own before the printf: C++ leaves the order of argument
            // evaluation open, so mouseX, mouseY and mouseB could otherwise be read before the
            // query refreshes them. The "w" and "W" cases do the same.
            int down = mouse_query();
            std::printf("query %d at %d %d buttons %d\n", down, mouseX, mouseY, mouseB);
            break;
        }
        case 'w': {
            int r = kbwait();
            std::printf("kbwait %d key %d\n", r, key);
            break;
        }
        case 'W': {
            int r = Mwait();
            std::printf("Mwait %d at %d %d\n", r, mouseX, mouseY);
            break;
        }
        case 'i':
            std::printf("installed %d\n", mouse_installed());
            break;
        case 'h':
            MouseState(0);
            break;
        case 's':
            MouseState(1);
            break;
        case 'v':
            std::printf("visible %d\n", mouse_visible() ? 1 : 0);
            break;
        default:
            break;
        }
        // Each letter's line goes out at once, so if a later letter blocks and the child is
        // killed, the output still shows how far it came.
        std::fflush(stdout);
    }
    return 0;
}

// Initialising this variable runs before main, so a child with SERVICES_PROBE set plays its
// letters and exits before the test runner starts. In the parent the variable is unset and
// start-up goes on.
const int probe_started = [] {
    if (const char *ops = std::getenv("SERVICES_PROBE"))
        std::exit(services_probe(ops));
    return 0;
}();

th::RunResult run(const std::string &ops, const std::string &script,
                  std::map<std::string, std::string> env = {}) {
    char self[4096];
    // readlink writes no terminator, so one byte is kept back for it; a failure (-1) leaves an
    // empty path.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = '\0';
    env["SERVICES_PROBE"] = ops;
    return th::run_headless(self, th::scratch_dir(), script, env, 30);
}

// Splits at newlines. The newline that ends the output adds no empty entry ("a\nb\n" gives a and
// b), but a blank line in between is kept.
std::vector<std::string> lines(const std::string &out) {
    std::vector<std::string> v;
    std::size_t pos = 0;
    while (pos < out.size()) {
        std::size_t end = out.find('\n', pos);
        if (end == std::string::npos)
            end = out.size();
        v.push_back(out.substr(pos, end - pos));
        pos = end + 1;
    }
    return v;
}

using Lines = std::vector<std::string>;

// The arguments are both x limits, then both y limits: x 30 to 130, y 25 to 60. A point on a limit
// misses, so (31, 26) and (129, 59) are the outermost corners tried that hit.
TEST(Services, MhitIsStrictOnAllFourSides) {
    struct Case {
        int x, y, hit;
    };
    const Case cases[] = {
        {30, 40, 0},  {130, 40, 0}, {80, 25, 0}, {80, 60, 0},  {31, 26, 1},
        {129, 59, 1}, {80, 40, 1},  {29, 40, 0}, {131, 40, 0}, {80, 61, 0},
    };
    for (const Case &c : cases) {
        mouseX = static_cast<std::int16_t>(c.x);
        mouseY = static_cast<std::int16_t>(c.y);
        EXPECT_EQ(mhit(30, 130, 25, 60), c.hit) << c.x << "," << c.y;
    }
}

TEST(Services, PollingInTheOrderOfTheScript) {
    struct Case {
        const char *name;
        const char *ops;
        const char *script;
        Lines want;
    };
    // Input is consumed strictly in script order. In the first case the key waits behind the move:
    // getkey gives 0 until mouse_query has taken the move. In the kbwait case getkey takes one
    // Down, kbwait drops the other two and leaves key at 0, and x is still there for the last
    // getkey.
    const Case cases[] = {
        {"getkey gives 0 when no key waits",
         "gqg",
         "move 1 1\nkey a\n",
         {"getkey 0000", "query 0 at 1 1 buttons 0", "getkey 1E61"}},
        {"getkey takes the oldest key and leaves the next",
         "gg",
         "keys a b\n",
         {"getkey 1E61", "getkey 3062"}},
        {"kbwait throws away the keys that came meanwhile",
         "gwg",
         "keys Down Down Down\nkey x\n",
         {"getkey 5000", "kbwait 0 key 0", "getkey 2D78"}},
        {"a right click does not count", "q", "rclick 50 60\n", {"query 0 at 50 60 buttons 2"}},
        {"a left press counts", "q", "press 50 60\n", {"query 1 at 50 60 buttons 1"}},
        {"Mwait ends at the release point",
         "qW",
         "press 10 10\nmove 20 30\nrelease\n",
         {"query 1 at 10 10 buttons 1", "Mwait 0 at 20 30"}},
        {"Mwait with the button up makes one query",
         "Wq",
         "move 5 5\nmove 6 6\n",
         {"Mwait 0 at 5 5", "query 0 at 6 6 buttons 0"}},
    };
    for (const Case &c : cases) {
        th::RunResult r = run(c.ops, c.script);
        Lines got = lines(r.out);
        ASSERT_FALSE(got.empty()) << c.name << "\n" << r.err;
        EXPECT_EQ(got.front(), "graphics 639 479 colour 1") << c.name;
        // The start-up line is the same in each case, so it is checked once above and dropped;
        // want lists only the letters' own lines.
        got.erase(got.begin());
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err;
    }
}

TEST(Services, MouseInstalledShowsThePointerAndStateNests) {
    // After "i" shows the pointer, two hides need two shows: the first "s" still gives 0, the
    // second 1. A further show leaves it at 1.
    th::RunResult r = run("vivhhsvsvsv", "");
    EXPECT_EQ(lines(r.out), (Lines{"graphics 639 479 colour 1", "visible 0", "installed 1",
                                   "visible 1", "visible 0", "visible 1", "visible 1"}));
    r = run("iv", "", {{"HOARDIX_MOUSE", "none"}});
    EXPECT_EQ(lines(r.out), (Lines{"graphics 639 479 colour 1", "installed 0", "visible 0"}));
}

TEST(Services, InitGraphicsTakesTheScreenSize) {
    // "-" prints nothing, so the start-up line is the whole output; MaxX and MaxY are the last
    // pixel, one less than the size.
    th::RunResult r = run("-", "", {{"HOARDIX_SCREEN", "640x350"}});
    EXPECT_EQ(r.out, "graphics 639 349 colour 1\n");
}

} // namespace

#include "toolkit_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "scroll/services.h"

namespace tk {

th::RunResult run_scene(const std::string &scene, const std::string &dir, const std::string &script,
                        const std::map<std::string, std::string> &settings) {
    std::map<std::string, std::string> env = settings;
    env["TOOLKIT_SCENE"] = scene;
    return th::run_headless("/proc/self/exe", dir, script, env, 60);
}

std::string field(const th::RunResult &run, const std::string &name) {
    std::istringstream in(run.out);
    std::string line;
    const std::string prefix = name + "=";
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line.substr(prefix.size());
    return "<missing>";
}

th::Snapshot snap(const std::string &dir, const std::string &file) {
    th::Snapshot s;
    EXPECT_TRUE(th::read_snapshot(dir + "/" + file, s)) << "no snapshot " << file;
    if (s.pixels.empty()) {
        s.width = 640;
        s.height = 480;
        s.pixels.assign(640 * 480, 255);
    }
    return s;
}

namespace {

// The glyph pixels of a text, rendered on the in-process screen in a corner
// that is saved and put back.
std::vector<bool> glyphs(const std::string &text) {
    init_screen();
    const int w = 8 * static_cast<int>(text.size());
    std::vector<bool> on(static_cast<std::size_t>(w) * 8, false);
    if (w == 0)
        return on;
    std::vector<unsigned char> saved(imagesize(0, 0, w - 1, 7));
    getimage(0, 0, w - 1, 7, saved.data());
    const int colour = getcolor();
    setcolor(0);
    for (int y = 0; y < 8; ++y)
        line(0, y, w - 1, y);
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(0, 0, text.c_str());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < w; ++x)
            on[static_cast<std::size_t>(y) * w + x] = getpixel(x, y) == 15;
    putimage(0, 0, saved.data(), COPY_PUT);
    setcolor(colour);
    return on;
}

} // namespace

bool text_at(const th::Snapshot &s, int x, int y, const std::string &text, int colour) {
    const std::vector<bool> on = glyphs(text);
    const int w = 8 * static_cast<int>(text.size());
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= s.width || py >= s.height)
                return false;
            const bool glyph = on[static_cast<std::size_t>(dy) * w + dx];
            if (glyph != (s.at(px, py) == colour))
                return false;
        }
    return true;
}

int count_colour(const th::Snapshot &s, int left, int top, int right, int bottom, int colour) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (s.at(x, y) == colour)
                ++n;
    return n;
}

bool same_pixels(const th::Snapshot &a, const th::Snapshot &b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

void init_screen() {
    static bool done = false;
    if (done)
        return;
    done = true;
    // Drawing only: the in-process screen has no input script, and no test
    // here reads input in-process.
    setenv("HOARDIX_VIDEO", "headless", 1);
    unsetenv("HOARDIX_INPUT");
    unsetenv("HOARDIX_SCREEN");
    platform_init("toolkit tests");
    init_graphics();
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

th::Snapshot screen() {
    th::Snapshot s;
    s.width = screen_width();
    s.height = screen_height();
    const std::uint8_t *p = screen_pixels();
    s.pixels.assign(p, p + static_cast<std::size_t>(s.width) * s.height);
    return s;
}

} // namespace tk

/*
 * Runs toolkit scenes in a headless child and reads back what they leave: name=value lines on its
 * output and snapshot files in its directory. Tests that only draw use the in-process screen
 * instead, which must be opened with init_screen before screen copies its pixels. Both ways end in
 * a th::Snapshot, so the same pixel checks serve either.
 */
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
    // Set after the copy, so the scene argument wins over an entry in settings.
    env["TOOLKIT_SCENE"] = scene;
    return th::run_headless("/proc/self/exe", dir, script, env, 60);
}

std::string field(const th::RunResult &run, const std::string &name) {
    std::istringstream in(run.out);
    std::string line;
    // The "=" keeps "key" from matching a longer name such as "keys=".
    const std::string prefix = name + "=";
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line.substr(prefix.size());
    return "<missing>";
}

th::Snapshot snap(const std::string &dir, const std::string &file) {
    th::Snapshot s;
    EXPECT_TRUE(th::read_snapshot(dir + "/" + file, s)) << "no snapshot " << file;
    // The failure is already recorded; a full-size picture of 255, outside the 16 colours, lets
    // the caller's pixel checks go on without reading an empty vector.
    if (s.pixels.empty()) {
        s.width = 640;
        s.height = 480;
        s.pixels.assign(640 * 480, 255);
    }
    return s;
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

// Helpers of the toolkit tests: running one toolkit routine alone in a child
// process with an input script (a "scene"), and reading texts and pixels of
// snapshots.
#pragma once

#include <map>
#include <string>

#include "support/harness.h"

namespace tk {

// Runs the named scene of toolkit_scenes.cpp in dir, headless, with the
// script; settings adds environment variables (TOOLKIT_* parameters of the
// scene, HOARDIX_DRIVE_A ...).
th::RunResult run_scene(const std::string &scene, const std::string &dir, const std::string &script,
                        const std::map<std::string, std::string> &settings = {});

// The value of a "name=value" line of a scene's output; "<missing>" when the
// line is not there.
std::string field(const th::RunResult &run, const std::string &name);

// Reads a snapshot written into dir, failing the test when it is unreadable.
th::Snapshot snap(const std::string &dir, const std::string &file);

// True when text in the 8 by 8 font, drawn with its top-left corner at
// (x, y), stands there in colour: every glyph pixel has that colour and no
// other pixel of its cells has it.
inline constexpr auto &text_at = th::text_shown;

// Number of pixels of the colour in the rectangle (inclusive).
using th::count_colour;

// True when both snapshots hold the same pixels.
bool same_pixels(const th::Snapshot &a, const th::Snapshot &b);

// The in-process screen (headless, no input) for tests that only draw.
void init_screen();
th::Snapshot screen();

} // namespace tk

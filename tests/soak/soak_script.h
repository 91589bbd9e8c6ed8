// Random input scripts for the soak runs: keys of every kind, clicks, drags
// and holds, biased towards the hot rectangles of the screen the script
// believes is open. The same seed always gives the same script.
#pragma once

#include <cstdint>
#include <string>

namespace soak {

enum class Program { hoardix, arrange };

struct ScriptFigures {
    int events = 0; // input events in the script (a click is one)
};

// The script for one seed: the logo's key, steps random events, then a tail
// of Escape keys and close-box clicks that leaves every window closed.
std::string make_script(Program program, std::uint64_t seed, int steps, ScriptFigures &figures);

} // namespace soak

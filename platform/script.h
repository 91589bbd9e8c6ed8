// The headless input script: one step per line (see the README for the
// language). The reader takes the whole text and either yields every step or
// names the first line it cannot read; it accepts any bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct ScriptStep {
    enum class Kind {
        Key,     // keys[0] goes into the keyboard queue
        Keys,    // all of keys go into the queue at once (typed ahead)
        Move,    // the pointer goes to (x, y)
        Press,   // pointer to (x, y), left button down
        Release, // left button up
        Hold,    // left button down at (x, y) until n mouse queries saw it
        RClick,  // right button down at (x, y), up once a mouse query saw it
        Snap,    // snapshot of the screen into file
    };
    Kind kind = Kind::Key;
    std::vector<std::uint16_t> keys;
    int x = 0;
    int y = 0;
    int n = 0;
    std::string file;
    int line = 0; // line number in the script, from 1
};

// Reads a whole script. On success fills steps (a "click" becomes a press
// and a release, a "type" one key step per character) and returns true; on
// failure returns false with error set to a message naming the line.
bool parse_script(std::string_view text, std::vector<ScriptStep> &steps, std::string &error);

} // namespace plat

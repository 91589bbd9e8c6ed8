// Helpers of the shell tests: a program directory with one collection type
// and two data files, and a headless run of hoardix in it.
#pragma once

#include <string>

#include "support/harness.h"

namespace shelltest {

// The two lines Quit leaves on a standard output that is not a terminal.
inline const std::string kExitBanner = "          Hoardix! VGA GRAPHICS Version 2.0\n\r"
                                       " We hope you enjoyed this program and can use it.\n\r";

// Dismisses the start-up logo.
inline const std::string kLogo = "key Enter\n";
// Quits from the main loop with nothing unsaved.
inline const std::string kQuit = "key F\nkey Q\n";

// A fresh program directory: type A (FIELDS.00A, support.00A, SUPPORT.000),
// COINS.ZDB with three records and OTHER.ZDB with one.
inline std::string make_progdir(const std::string &tag = "") {
    std::string dir = th::scratch_dir(tag);
    th::copy_fixture("shell/progdir", dir);
    return dir;
}

inline std::string fixture(const std::string &name) {
    return th::read_file(th::data_dir() + "/shell/progdir/" + name);
}

// COINS.ZDB with record 1's type "Penny" changed to "Cent".
inline std::string coins_with_cent() {
    std::string bytes = fixture("COINS.ZDB");
    bytes.replace(bytes.find("Penny"), 5, "Cent");
    return bytes;
}

inline th::RunResult run(const std::string &dir, const std::string &script,
                         const std::map<std::string, std::string> &env = {}) {
    return th::run_headless(th::hoardix_bin(), dir, script, env, 60);
}

// Snapshots go beside the program directory, out of its listings.
inline std::string snap_file(const std::string &dir, const std::string &name) {
    return dir + "-" + name;
}

// True when some pixel of the w by h box at (x, y) has the colour.
inline bool box_has(const th::Snapshot &s, int x, int y, int w, int h, int colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (s.at(i, j) == colour)
                return true;
    return false;
}

} // namespace shelltest

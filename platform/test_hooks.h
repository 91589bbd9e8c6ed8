// The settings that only the tests and the benchmarks use (the test
// switches). The first two are read from the environment at every call, so
// a test may change them between calls.
//
// HOARDIX_WRITE_FAULT=MODE or MODE:NAME makes whole-file writes fail (every
// write, or only those of the file NAME, compared without regard to case):
//   full      the disk fills up half-way through writing the new file (or
//             the new bytes written in place)
//   readonly  the directory cannot be written: no new file can be created
//   kill      the process is killed once the new file is written, before it
//             takes the old one's place (for a file written in place, as
//             one with other hard links is: half-way through its new bytes)
// HOARDIX_SOAK_REPORT=1 makes the program print, when it ends, the window
// save-under buffers it still holds ("window buffers held: N, B bytes") on
// standard error.
// HOARDIX_MAIN_SCREEN=1 makes the window print "main screen at SECONDS" (the
// monotonic clock) on standard error once the program has said its main
// screen is drawn and the window shows that picture, at the main loop's
// first input poll: the moment the program is usable after the start.
// HOARDIX_POINTER_CHECK=1 makes every loop that must show the pointer (the
// main loops and the dialog loops) check it at each turn: when the mouse
// driver's visibility count is not at shown, the program prints "pointer
// hidden in WHERE (count N)" on standard error and aborts. Read once.
// HOARDIX_CLOSE_AT=LINE[,LINE...] closes the window, as its close button
// does, when the input script comes to the step of each of these lines: the
// close takes that input poll and the step follows at a later one. Read
// when the script is loaded.
#pragma once

#include <cstdlib>
#include <cstring>
#include <vector>

// The value of the test switch NAME (a string literal), or nullptr when it is
// not set. The switches above, and those of the window's start-up and frame
// reports, are compiled only into the builds that tests and benchmarks use
// (HOARDIX_TEST_SWITCHES, on by default with the tests); a build without
// them (the package, an installed program) reads none of them and does not
// even hold their names.
#if HOARDIX_TEST_SWITCHES
#define HOARDIX_TEST_SWITCH(name) std::getenv(name)
#else
#define HOARDIX_TEST_SWITCH(name) static_cast<const char *>(nullptr)
#endif
// True when a test switch's value (HOARDIX_TEST_SWITCH) is "1".
inline bool platform_switch_on(const char *value) {
    return value != nullptr && std::strcmp(value, "1") == 0;
}

enum class WriteFault { none, full, readonly, kill };

// The fault for a write of the file name (a plain name or a path).
WriteFault platform_write_fault(const char *name);
bool platform_soak_report();
// Called by the programs just before their main loop first reads input.
void platform_main_screen_drawn();

// Turns the mouse wheel by steps (positive away from the user), as a user's
// hand would: the next mouse read sees them. The input script has no wheel
// step, so headless tests of the screens that scroll with the wheel turn it
// with this.
void platform_turn_wheel(int steps);
// Called at each turn of a loop that must show the pointer; where names the
// loop. Does nothing unless HOARDIX_POINTER_CHECK=1.
void platform_expect_pointer_shown(const char *where);
// The lines of HOARDIX_CLOSE_AT (empty when unset; a part that is not a
// positive number is left out).
std::vector<int> platform_close_lines();

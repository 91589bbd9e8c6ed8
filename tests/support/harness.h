// Helpers shared by the tests: scratch program directories, running a
// program headless with an input script, reading files and snapshots.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace th {

// A fresh empty directory below the build tree, named after the running test.
std::string scratch_dir(const std::string &tag = "");

// The middle of a rectangle of the screen, and the script steps that press
// there: "click X Y\n", "move X Y\n", "hold X Y N\n".
constexpr int mid_x(const Rect &r) {
    return (r.left + r.right) / 2;
}
constexpr int mid_y(const Rect &r) {
    return (r.top + r.bottom) / 2;
}
inline std::string click(const Rect &r) {
    return "click " + std::to_string(mid_x(r)) + " " + std::to_string(mid_y(r)) + "\n";
}
inline std::string move(const Rect &r) {
    return "move " + std::to_string(mid_x(r)) + " " + std::to_string(mid_y(r)) + "\n";
}
inline std::string hold(const Rect &r, int polls) {
    return "hold " + std::to_string(mid_x(r)) + " " + std::to_string(mid_y(r)) + " " +
           std::to_string(polls) + "\n";
}

// Whole file as bytes; empty when it cannot be read.
std::string read_file(const std::string &path);
bool file_exists(const std::string &path);
// Writes bytes exactly (no line-end translation).
void write_file(const std::string &path, const std::string &bytes);
// Turns "\n" into "\r\n" (for writing DOS text fixtures readably).
std::string dos(const std::string &text);
// Text converted between character sets with iconv ("UTF-8", "CP850",
// "UTF-16LE", "WINDOWS-1252"); empty when it cannot be.
std::string recoded(const std::string &text, const char *from, const char *to);
// Every name in a directory, hidden ones included, in name order.
std::vector<std::string> listing(const std::string &dir);
// Copies every file of a fixture folder below tests/data into dir.
void copy_fixture(const std::string &fixture, const std::string &dir);

// A program to start: its arguments (the first names it; a name without a
// slash is looked for on PATH), the changes to this process's environment
// (an empty value removes a variable), the folder it starts in (a path, or
// an open descriptor when dir_fd is 0 or more; neither: this one), where its
// standard output and error go (a path; the same path for both shares one
// file; empty: kept), and descriptors it must not keep.
struct Spawn {
    std::vector<std::string> argv{};
    std::map<std::string, std::string> env{};
    std::string dir{};
    int dir_fd = -1;
    std::string out{};
    std::string err{};
    std::vector<int> close{};
};

// Starts the program; its process id, or -1 when it could not be started
// (the folder or a file could not be opened, or no such program).
// Everything the child needs is made here, before it exists, and the child
// only opens, changes folder and runs the program: a child of a test that
// runs threads never waits for a lock that another thread held when it was
// made.
pid_t spawn(const Spawn &what);

// Waits for a child of this process for at most timeout_s seconds, then
// kills it with SIGKILL; its exit status, or 128 + signal when killed.
int wait_status(pid_t pid, int timeout_s);

// Runs body in a child of this process as a headless program runs: in dir,
// with the script at script_path as HOARDIX_INPUT, no screen, mouse,
// printer or drive settings, and its standard error in err_path. The child
// ends with status 0 after body unless body ends it with a status of its
// own (90: dir could not be entered). The child's exit status, or 128 +
// signal when it was killed. The child is a copy of this process, so the
// test must run no other thread (see spawn).
int run_in_child(const std::string &dir, const std::string &script_path,
                 const std::string &err_path, const std::function<void()> &body);

struct RunResult {
    int status = -1; // exit status, or 128 + signal when killed
    std::string out; // standard output
    std::string err; // standard error
};

// Runs program (a path) in directory dir, headless, with the script text as
// HOARDIX_INPUT. env adds or overrides variables (an empty value removes
// one). Killed after timeout_s seconds (status then 128 + 9), or with
// SIGKILL kill_after_us microseconds after it was started when that is 0 or
// more (a program that ended before keeps its own status).
RunResult run_headless(const std::string &program, const std::string &dir,
                       const std::string &script,
                       const std::map<std::string, std::string> &env = {}, int timeout_s = 60,
                       long kill_after_us = -1);
// The same for a program started with arguments: argv names the program
// (a path, or a name looked for on PATH), then its arguments.
RunResult run_headless(const std::vector<std::string> &argv, const std::string &dir,
                       const std::string &script,
                       const std::map<std::string, std::string> &env = {}, int timeout_s = 60,
                       long kill_after_us = -1);

inline std::string hoardix_bin() {
    return HOARDIX_BIN;
}
inline std::string arrange_bin() {
    return ARRANGE_BIN;
}
inline std::string data_dir() {
    return TEST_DATA_DIR;
}

// A snapshot read back: width, height and one colour number per pixel.
struct Snapshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
// Reads a PNG written by the program's snapshot step; false when unreadable.
bool read_snapshot(const std::string &path, Snapshot &snap);
// Compares a snapshot with a golden file below tests/data/golden. A missing
// golden makes a candidate next to it and fails; a mismatch writes
// NAME-ACTUAL.png beside the golden. Returns "" when equal, else a message
// naming the first differing pixel.
std::string compare_golden(const std::string &snapshot_path, const std::string &golden_name);

// True when text (code page 850) stands at (x, y) in the 8 by 8 font in the
// colour: every glyph pixel of it has the colour and no other pixel of its
// cells has it, so nothing else in that colour overlaps it. False on a
// snapshot that was not read and when a cell reaches beyond the picture.
bool text_shown(const Snapshot &snap, int x, int y, const std::string &text, int colour);
// Number of pixels of the colour in the box (left, top)-(right, bottom),
// inclusive.
int count_colour(const Snapshot &snap, int left, int top, int right, int bottom, int colour);
// What stands in the colour at (x, y), up to length cells read one by one
// ('?' for a cell that is no glyph), trailing blanks dropped; for failure
// messages.
std::string read_text(const Snapshot &snap, int x, int y, int length, int colour);

} // namespace th

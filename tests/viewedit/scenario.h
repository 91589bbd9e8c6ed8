// Runs view-and-edit routines in a child process on the headless screen with
// an input script, on a small collection, and reports what they left behind.
//
// The platform reads its settings and script once per process, so every
// scenario gets a fresh child; the test process itself never opens graphics.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/harness.h"

namespace vt {

// Five coins, one record per line: type|desc|mfg|loc|comment|mfgyear|period|
// date|pct_org|cond|stock|price|value.
std::vector<std::string> five_coins();
// n coins "Coin0" to "CoinN-1" of that form, record i with price i + 1 and
// value 2i + 2.
std::vector<std::string> numbered(int n);
// The data file bytes (DOS text, type letter A) of such records.
std::string data_file(const std::vector<std::string> &records, const std::string &letter = "A");
// A pick list of the given spellings.
std::string pick_list(const std::vector<std::string> &spellings);
// The field-name file of type A.
std::string field_names();

struct Scene {
    std::string data; // bytes of COINS.ZDB in the program directory
    std::string spellings = "3\r\nProof\r\nMint\r\nCirculated\r\n";
    int start_slot = 0; // RecordNum when the body starts
};

struct Outcome {
    int status = -1;                          // 0 when the body ran to its end
    std::string err;                          // the child's standard error
    std::map<std::string, std::string> state; // what report() wrote
    std::string dir;                          // the program directory
    std::string file(const std::string &name) const;
    long num(const std::string &name) const;
};

// In the child: the collection of the scene is in the store and on a plain
// main-screen background (grey screen, white record card, yellow pad), with
// the record, file information, finance values and thumb drawn as Open
// leaves them. Then body runs; afterwards the store's positions, flags,
// totals and data-file bytes are reported.
Outcome run(const Scene &scene, const std::string &script, const std::function<void()> &body);

// In the child: adds a line to the report.
void report(const std::string &key, const std::string &value);
void report(const std::string &key, long value);
// In the child: true when exactly this text stands at (x, y) in this colour
// (its glyph pixels in the colour, the other pixels of its box not).
bool text_shown(int x, int y, const char *text, int colour);
// In the child: the 8 rows of the font's "*" as bit masks (bit 7 the left
// column), so that the test can find stars on a snapshot.
std::vector<int> star_glyph();
// On a snapshot: the left edges of every black "*" whose top is at row y,
// between x left and right. Only the star's top four rows are compared.
std::vector<int> stars_at(const th::Snapshot &snap, const std::vector<int> &glyph, int y, int left,
                          int right);
// Script lines joined, each ending in a line end. A step that a key read
// takes without giving a key (a release, a snapshot) lets the loop's next
// mouse query take the step after it; scripts put a harmless move there, so
// that the keys that follow arrive one at a time and none is thrown away by
// a flush of the keyboard.
std::string script(const std::vector<std::string> &lines);

} // namespace vt

// Helpers of the utilities tests: records as a table, a program directory
// with one collection type, headless runs of hoardix with paced keys, and
// reading texts off a snapshot.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "support/harness.h"

namespace ut {

// The colours of the screen by the names the tests of other folders use.
constexpr int kBlack = BLACK, kBlue = BLUE, kDarkGrey = DARKGRAY, kLightBlue = LIGHTBLUE,
              kLightRed = LIGHTRED, kWhite = WHITE;

// One record as a case needs it.
struct Rec {
    std::string type = "Coin";
    std::string desc;
    std::string mfg;
    std::string loc;
    std::string comment;
    int mfgyear = 0, period = 1, date = 0, cond = 1;
    double pct_org = 0, stock = 0, price = 0, value = 0;
};

// The thirteen lines of a record as the data file holds them (CR LF).
inline std::string record_lines(const Rec &r) {
    char numbers[400];
    std::snprintf(numbers, sizeof numbers,
                  " %d \r\n %d \r\n %d \r\n %f \r\n %d \r\n %f \r\n %f \r\n %f \r\n", r.mfgyear,
                  r.period, r.date, static_cast<double>(static_cast<float>(r.pct_org)), r.cond,
                  static_cast<double>(static_cast<float>(r.stock)),
                  static_cast<double>(static_cast<float>(r.price)),
                  static_cast<double>(static_cast<float>(r.value)));
    return r.type + "\r\n" + r.desc + "\r\n" + r.mfg + "\r\n" + r.loc + "\r\n" + r.comment +
           "\r\n" + numbers;
}

// A whole data file of type A.
inline std::string zdb(const std::vector<Rec> &recs) {
    std::string out = "A\r\n";
    for (const Rec &r : recs)
        out += record_lines(r);
    return out;
}

// A fresh program directory (type A with its labels, pick list, mask and
// printout header) holding COINS.ZDB with the records. The tag (a case's
// name) becomes part of a plain directory name.
inline std::string make_progdir(const std::vector<Rec> &recs, const std::string &tag = "") {
    std::string plain = tag;
    for (char &c : plain)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    std::string dir = th::scratch_dir(plain);
    th::copy_fixture("utils/progdir", dir);
    th::write_file(dir + "/COINS.ZDB", zdb(recs));
    return dir;
}

inline std::string fixture(const std::string &name) {
    return th::read_file(th::data_dir() + "/utils/progdir/" + name);
}

// Past the logo, File Open of the first data file (COINS.ZDB).
inline const std::string kOpen = "key Enter\nkey F\nkey O\nkey Enter\n";
// Leaves the Utilities menu and quits with nothing unsaved.
inline const std::string kQuit = "key F\nkey Q\n";

inline th::RunResult run(const std::string &dir, const std::string &script) {
    return th::run_headless(th::hoardix_bin(), dir, script, {}, 60);
}

// Snapshots go beside the program directory, out of its listings.
inline std::string snap_file(const std::string &dir, const std::string &name) {
    return dir + "-" + name;
}

// Opens the collection, runs the steps and snaps the screen as name (the
// script then ends, status 3).
inline th::Snapshot snap_after_open(const std::string &dir, const std::string &steps,
                                    const std::string &name) {
    const std::string snap = snap_file(dir, name);
    const auto r = run(dir, kOpen + steps + "snap " + snap + "\n");
    EXPECT_EQ(r.status, 3) << r.err;
    th::Snapshot s;
    EXPECT_TRUE(th::read_snapshot(snap, s));
    return s;
}

using th::read_text;
using th::text_shown;

// The message dialog's line, centred on x = 320 at y = 160.
inline bool message_shown(const th::Snapshot &snap, const std::string &text) {
    return text_shown(snap, 320 - 4 * static_cast<int>(text.size()), 160, text, BLACK);
}

using th::count_colour;

// A figure right-aligned in ten places, as the statistics box and the plot
// show it.
inline std::string ten(const std::string &figure) {
    return std::string(10 - figure.size(), ' ') + figure;
}

// Compares the box (x, y)-(x2, y2) of a snapshot exactly with the same box
// of a golden snapshot below tests/data/golden, so that a change elsewhere
// on the main screen does not touch a dialog's golden. A missing golden
// makes a candidate beside it; a mismatch writes NAME-ACTUAL.png there.
// Returns "" when equal, else a message naming the first differing pixel.
inline std::string compare_golden_box(const std::string &snapshot, const std::string &golden_name,
                                      int x, int y, int x2, int y2) {
    namespace fs = std::filesystem;
    const fs::path golden = fs::path(th::data_dir()) / "golden" / golden_name;
    th::Snapshot actual, expected;
    if (!th::read_snapshot(snapshot, actual))
        return "snapshot " + snapshot + " unreadable";
    if (!fs::exists(golden)) {
        fs::copy_file(snapshot, golden.string() + ".candidate.png",
                      fs::copy_options::overwrite_existing);
        return "no golden " + golden.string() + "; a candidate was written beside it";
    }
    if (!th::read_snapshot(golden.string(), expected))
        return "golden unreadable";
    std::string actual_copy = golden.string();
    actual_copy.replace(actual_copy.size() - 4, 4, "-ACTUAL.png");
    if (actual.width != expected.width || actual.height != expected.height) {
        fs::copy_file(snapshot, actual_copy, fs::copy_options::overwrite_existing);
        return "size differs";
    }
    for (int j = y; j <= y2; ++j)
        for (int i = x; i <= x2; ++i)
            if (actual.at(i, j) != expected.at(i, j)) {
                fs::copy_file(snapshot, actual_copy, fs::copy_options::overwrite_existing);
                return "first difference at (" + std::to_string(i) + "," + std::to_string(j) +
                       "): " + std::to_string(actual.at(i, j)) + " instead of " +
                       std::to_string(expected.at(i, j));
            }
    return "";
}

} // namespace ut

// Kills at random moments of a save: hoardix's Save of a collection,
// arrange's sort of one and arrange's Save of a new type (its labels, then
// its pick list at DONE), each killed with SIGKILL at a random moment
// around its writes, then run once more to the end (the next save). After
// every kill:
// - a data file holds either its old bytes or its new ones, never others;
// - no half-made type: every letter of SUPPORT.000 has its field-name file
//   and its pick list, as written;
// - the files of a letter that SUPPORT.000 does not list (a kill after the
//   field-name file or the pick list was written but before the letter) are
//   no type at all: hoardix never offers them, and the next new type takes
//   the same letter and writes over them. They count as damage only when
//   the next run then does not make the type whole with the right bytes;
// - once the next save is done, no hidden temporary file is left.
// One line of figures is printed. The loop runs only when HOARDIX_KILL_COUNT
// gives the number of kills (scripts/reliability.sh runs 200);
// HOARDIX_KILL_SEED chooses the random moments.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

const std::string kLogo = "key Enter\n";

// A collection of n records in reverse order, its numbers written without
// the spaces a save puts around them: every save writes other bytes.
std::string big_collection(int n) {
    std::string out = "A\r\n";
    for (int i = n; i > 0; --i) {
        const std::string k = std::to_string(i);
        out += "Coin " + k + "\r\nd" + k + "\r\nm\r\nl\r\nc\r\n1\r\n1\r\n1\r\n0\r\n1\r\n0\r\n" + k +
               "\r\n0\r\n";
    }
    return out;
}

// Hidden entries of dir: the temporaries of writes that never got renamed.
int hidden_entries(const std::string &dir) {
    int n = 0;
    for (const auto &e : fs::directory_iterator(dir))
        if (e.path().filename().string()[0] == '.')
            ++n;
    return n;
}

struct Figures {
    int kills = 0;
    int writing = 0; // kills that left a temporary: caught inside a write
    int damaged = 0;
    int half_made = 0;
    int temporaries = 0;
    int unlisted = 0; // kills that left an unlisted letter's files
    std::vector<std::string> notes;
};

enum class Verdict { fine, unlisted, half_made, damaged };

// One kind of save, killed again and again.
struct Workload {
    std::string name;
    std::string program;
    std::string reach;  // the steps up to the first write
    std::string writes; // the steps that write
    std::function<void(const std::string &dir)> prepare;
    // The state a kill left, judged before the next save.
    std::function<Verdict(const std::string &dir)> judge;
    // The script of the next save, for the state the kill left.
    std::function<std::string(const std::string &dir)> next;
    // After the next save: the files as the full run writes them.
    std::function<bool(const std::string &dir)> done_right;
    int kills = 0;
};

long microseconds_of_run(const Workload &w, const std::string &script) {
    std::vector<long> times;
    for (int i = 0; i < 3; ++i) {
        const std::string dir = th::scratch_dir(w.name + "-time");
        w.prepare(dir);
        const auto start = std::chrono::steady_clock::now();
        const auto r = th::run_headless(w.program, dir, script, {}, 60);
        times.push_back(static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count()));
        EXPECT_EQ(r.status, 3) << r.err;
    }
    std::sort(times.begin(), times.end());
    return times[1];
}

void kill_loop(Workload &w, int kills, std::mt19937 &random, Figures &f) {
    // The moments: from a little before the first write to a little after
    // the full run would have ended.
    const long from = microseconds_of_run(w, w.reach) * 8 / 10;
    const long to = microseconds_of_run(w, w.reach + w.writes) * 12 / 10;
    std::uniform_int_distribution<long> moment(from, std::max(from + 1, to));
    const std::string dir = th::scratch_dir(w.name);
    for (int attempt = 0; w.kills < kills && attempt < kills * 5; ++attempt) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        w.prepare(dir);
        const auto r = th::run_headless(w.program, dir, w.reach + w.writes, {}, 60, moment(random));
        if (r.status != 128 + 9)
            continue; // it ended before the signal came
        ++w.kills;
        ++f.kills;
        if (hidden_entries(dir) > 0)
            ++f.writing;
        switch (w.judge(dir)) {
        case Verdict::fine:
            break;
        case Verdict::unlisted:
            ++f.unlisted;
            break;
        case Verdict::half_made:
            ++f.half_made;
            f.notes.push_back(w.name + ": a half-made type");
            break;
        case Verdict::damaged:
            ++f.damaged;
            f.notes.push_back(w.name + ": damaged");
            break;
        }
        const auto again = th::run_headless(w.program, dir, w.next(dir), {}, 60);
        if (again.status != 3 || !w.done_right(dir)) {
            ++f.damaged;
            f.notes.push_back(w.name + ": the next save did not write what it writes (status " +
                              std::to_string(again.status) + ")");
        }
        if (hidden_entries(dir) > 0) {
            ++f.temporaries;
            f.notes.push_back(w.name + ": a temporary left after the next save");
        }
    }
}

// The bytes a full run writes into the file name.
std::string written_by_full_run(const Workload &w, const std::string &name) {
    const std::string dir = th::scratch_dir(w.name + "-full");
    w.prepare(dir);
    const auto r = th::run_headless(w.program, dir, w.reach + w.writes, {}, 60);
    EXPECT_EQ(r.status, 3) << r.err;
    return th::read_file(dir + "/" + name);
}

// A data file saved whole: hoardix's Save and arrange's sort.
Workload data_file_save(const std::string &name, const std::string &program,
                        const std::string &reach, const std::string &writes,
                        const std::string &old_bytes, std::string &new_bytes) {
    Workload w;
    w.name = name;
    w.program = program;
    w.reach = reach;
    w.writes = writes;
    w.prepare = [old_bytes](const std::string &dir) {
        th::copy_fixture("arrange/basic", dir);
        th::write_file(dir + "/COINS.ZDB", old_bytes);
    };
    const std::string script = reach + writes;
    w.judge = [old_bytes, &new_bytes](const std::string &dir) {
        const std::string now = th::read_file(dir + "/COINS.ZDB");
        return now == old_bytes || now == new_bytes ? Verdict::fine : Verdict::damaged;
    };
    // Every call gives the same script, so each returns a copy.
    // NOLINTNEXTLINE(performance-no-automatic-move)
    w.next = [script](const std::string &) { return script; };
    w.done_right = [&new_bytes](const std::string &dir) {
        return th::read_file(dir + "/COINS.ZDB") == new_bytes;
    };
    return w;
}

std::string dos_lines(const std::vector<std::string> &lines) {
    std::string out;
    for (const auto &l : lines)
        out += l + "\r\n";
    return out;
}

TEST(KillDuringSave, Loop) {
    const char *count = std::getenv("HOARDIX_KILL_COUNT");
    if (count == nullptr || std::atoi(count) <= 0)
        GTEST_SKIP() << "set HOARDIX_KILL_COUNT (scripts/reliability.sh runs 200 kills)";
    const int kills = std::atoi(count);
    const char *seed = std::getenv("HOARDIX_KILL_SEED");
    std::mt19937 random(seed ? static_cast<unsigned>(std::atoi(seed)) : 1u);

    const std::string old_bytes = big_collection(1500);
    std::string saved, sorted;
    Workload save =
        data_file_save("hoardix-save", th::hoardix_bin(),
                       "key Space\nkey f\nkey o\nkey Enter\nkey f\n", "key s\n", old_bytes, saved);
    saved = written_by_full_run(save, "COINS.ZDB");
    Workload sort =
        data_file_save("arrange-sort", th::arrange_bin(), kLogo + "key s\nkey Enter\nkey Down\n",
                       "key Enter\n", old_bytes, sorted);
    sorted = written_by_full_run(sort, "COINS.ZDB");
    ASSERT_NE(saved, old_bytes);
    ASSERT_NE(sorted, old_bytes);

    // A new type: Save of its labels, a name added to its pick list, DONE.
    std::vector<std::string> field_lines{"To Edit Field4 or Condition Press F1", "[ Field 4 ]"};
    field_lines.resize(16, "Default");
    const std::string fields = dos_lines(field_lines);
    const std::string first_list = dos_lines({"3", "default", "default", "default"});
    const std::string done_list = dos_lines({"4", "default", "default", "default", "Wheat"});
    Workload type;
    type.name = "arrange-new-type";
    type.program = th::arrange_bin();
    type.reach = kLogo + "key t\nkey n\n";
    type.writes = "click 237 410\nclick 230 190\ntype Wheat\nkey Enter\nclick 230 310\n";
    type.prepare = [](const std::string &dir) { th::copy_fixture("arrange/basic", dir); };
    const auto type_c_whole = [&](const std::string &dir) {
        const std::string list = th::read_file(dir + "/support.00C");
        return th::read_file(dir + "/Fields.00C") == fields &&
               (list == first_list || list == done_list);
    };
    type.judge = [&](const std::string &dir) {
        const std::string letters = th::read_file(dir + "/SUPPORT.000");
        if (letters == "ABC\r\n")
            return type_c_whole(dir) ? Verdict::fine : Verdict::half_made;
        if (letters != "AB\r\n")
            return Verdict::damaged;
        return th::file_exists(dir + "/Fields.00C") || th::file_exists(dir + "/support.00C")
                   ? Verdict::unlisted
                   : Verdict::fine;
    };
    // The next save: type C edited again through a collection of that type
    // when it is listed, else the new type made again.
    type.next = [&](const std::string &dir) {
        if (th::read_file(dir + "/SUPPORT.000") != "ABC\r\n")
            return type.reach + type.writes;
        th::write_file(dir + "/AAA.ZDB", "C\r\n");
        return kLogo + "key t\nkey e\nkey Enter\nclick 237 410\nclick 230 310\n";
    };
    type.done_right = [&](const std::string &dir) {
        return th::read_file(dir + "/SUPPORT.000") == "ABC\r\n" && type_c_whole(dir);
    };

    Figures f;
    kill_loop(save, kills / 3 + (kills % 3 > 0), random, f);
    kill_loop(sort, kills / 3 + (kills % 3 > 1), random, f);
    kill_loop(type, kills / 3, random, f);
    std::printf("kills: %d (hoardix save %d, arrange sort %d, arrange new type %d), %d caught "
                "inside a write: %d damaged, %d half-made types, %d temporaries left after the "
                "next save; %d left an unlisted type's files, which the next new type wrote over\n",
                f.kills, save.kills, sort.kills, type.kills, f.writing, f.damaged, f.half_made,
                f.temporaries, f.unlisted);
    std::fflush(stdout);
    std::string notes;
    for (std::size_t i = 0; i < f.notes.size() && i < 20; ++i)
        notes += "  " + f.notes[i] + "\n";
    EXPECT_EQ(f.kills, kills);
    EXPECT_EQ(f.damaged, 0) << notes;
    EXPECT_EQ(f.half_made, 0) << notes;
    EXPECT_EQ(f.temporaries, 0) << notes;
}

} // namespace

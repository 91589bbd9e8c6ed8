// Kills at random moments of a save: hoardix's Save of a collection,
// arrange's sort of one, arrange's Save of a new type (its labels, then its
// pick list at DONE), hoardix-csv's import over a collection, a run of
// Deletes in hoardix (each rewrites the file at once), and hoardix's Save of
// a collection behind a symbolic link and of one with a second hard link,
// each killed with SIGKILL at a random moment around its writes, then run
// once more to the end (the next save). After every kill:
// - a data file holds either its old bytes or its new ones (after a run of
//   Deletes: the bytes after one of them), never others; behind a link, the
//   link is still the link it was; a file with a second hard link, written
//   in place, holds them or has the whole copy of its old bytes beside it,
//   from which the next read or write puts it right;
// - no half-made type: every letter of SUPPORT.000 has its field-name file
//   and its pick list, as written;
// - the files of a letter that SUPPORT.000 does not list (a kill after the
//   field-name file or the pick list was written but before the letter) are
//   no type at all: hoardix never offers them, and the next new type takes
//   the same letter and writes over them. They count as damage only when
//   the next run then does not make the type whole with the right bytes;
// - once the next save is done, no hidden temporary file is left.
// A run that ended by itself before the signal came is no kill: it is run
// again until the asked number of kills has landed; one that ended neither
// killed nor done is damage. One line of figures is printed. The loop runs
// only when HOARDIX_KILL_COUNT gives the number of kills, shared out among
// the kinds (scripts/reliability.sh runs 1400, 200 of each);
// HOARDIX_KILL_SEED chooses the random moments.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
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

// Hidden entries of the folders: the temporaries of writes that never got
// renamed.
int hidden_entries(const std::vector<std::string> &dirs) {
    int n = 0;
    for (const std::string &dir : dirs)
        for (const auto &e : fs::directory_iterator(dir))
            if (e.path().filename().string()[0] == '.')
                ++n;
    return n;
}

bool is_link(const std::string &path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

struct Figures {
    int kills = 0;
    int writing = 0; // kills that left a temporary: caught inside a write
    int damaged = 0;
    int half_made = 0;
    int temporaries = 0;
    int unlisted = 0;    // kills that left an unlisted letter's files
    int ended_first = 0; // runs that ended before the signal came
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
    // The folders where its temporaries may be left (default: dir alone).
    std::function<std::vector<std::string>(const std::string &dir)> folders;
    // A command instead of a headless program: the programs that run the
    // steps up to the first write, and all of them (default: program with
    // the script).
    std::string reach_command, whole_command;
    int done_status = 3;
    int kills = 0;
    int writing = 0; // of them, kills that left a temporary
};

std::vector<std::string> folders_of(const Workload &w, const std::string &dir) {
    return w.folders ? w.folders(dir) : std::vector<std::string>{dir};
}

th::RunResult run_workload(const Workload &w, const std::string &dir, const std::string &script,
                           long kill_after_us = -1) {
    std::string program = w.program;
    if (!w.whole_command.empty())
        program = script == w.reach ? w.reach_command : w.whole_command;
    return th::run_headless(program, dir, script, {}, 60, kill_after_us);
}

long microseconds_of_run(const Workload &w, const std::string &script) {
    std::vector<long> times;
    for (int i = 0; i < 3; ++i) {
        const std::string dir = th::scratch_dir(w.name + "-time");
        w.prepare(dir);
        const auto start = std::chrono::steady_clock::now();
        const auto r = run_workload(w, dir, script);
        times.push_back(static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count()));
        EXPECT_EQ(r.status, w.done_status) << r.err;
    }
    std::sort(times.begin(), times.end());
    return times[1];
}

// The moments of the kills, from a little before the first write to a
// little after the full run would end. On a loaded machine a run may end
// before the signal comes (the test's own wake-up is late, or the load has
// eased since the run was timed): a run that ended so moves the latest
// moment to the one that came too late, down to a quarter of the span above
// the earliest, and then the span moves earlier, so that the kills land
// again; each kill that lands gives back an eighth of the span, so that the
// later moments are tried again too.
struct Moments {
    long from = 0, to = 1;
    long first_from = 0, first_to = 1;
    long span() const { return std::max(1L, first_to - first_from); }
    long draw(std::mt19937 &random) const {
        return std::uniform_int_distribution<long>(from, std::max(from + 1, to))(random);
    }
    void too_late(long moment) {
        to = std::min(to, moment);
        if (to - from < span() / 4) {
            from = std::max(0L, from - span() / 4);
            to = from + span() / 4;
        }
    }
    void landed() {
        to = std::min(first_to, to + span() / 8);
        from = std::min(first_from, std::max(from, to - span()));
    }
};

void kill_loop(Workload &w, int kills, std::mt19937 &random, Figures &f) {
    Moments m;
    m.first_from = m.from = microseconds_of_run(w, w.reach) * 8 / 10;
    m.first_to = m.to = microseconds_of_run(w, w.reach + w.writes) * 12 / 10;
    const std::string dir = th::scratch_dir(w.name);
    // Kills are asked for until as many have landed, within a generous number
    // of runs.
    const int most_runs = std::max(200, kills * 50);
    for (int attempt = 0; w.kills < kills && attempt < most_runs; ++attempt) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        w.prepare(dir);
        const long moment = m.draw(random);
        const auto r = run_workload(w, dir, w.reach + w.writes, moment);
        if (r.status == w.done_status) {
            // It ended before the signal came: no kill, nothing to judge.
            ++f.ended_first;
            m.too_late(moment);
            continue;
        }
        if (r.status != 128 + 9) {
            ++f.damaged;
            f.notes.push_back(w.name + ": a run ended with status " + std::to_string(r.status) +
                              ", neither killed nor done");
            continue;
        }
        m.landed();
        ++w.kills;
        ++f.kills;
        if (hidden_entries(folders_of(w, dir)) > 0) {
            ++f.writing;
            ++w.writing;
        }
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
        const auto again = run_workload(w, dir, w.next(dir));
        if (again.status != w.done_status || !w.done_right(dir)) {
            ++f.damaged;
            f.notes.push_back(w.name + ": the next save did not write what it writes (status " +
                              std::to_string(again.status) + ")");
        }
        if (hidden_entries(folders_of(w, dir)) > 0) {
            ++f.temporaries;
            f.notes.push_back(w.name + ": a temporary left after the next save");
        }
    }
}

// The bytes a full run writes into the file name.
std::string written_by_full_run(const Workload &w, const std::string &name) {
    const std::string dir = th::scratch_dir(w.name + "-full");
    w.prepare(dir);
    const auto r = run_workload(w, dir, w.reach + w.writes);
    EXPECT_EQ(r.status, w.done_status) << r.err;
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
        GTEST_SKIP() << "set HOARDIX_KILL_COUNT (scripts/reliability.sh runs 1400 kills)";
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

    // hoardix-csv's import over the collection, from a table of as many
    // records; the time up to its write is that of its dry run.
    std::string table;
    for (int i = 1; i <= 1500; ++i)
        table += "Coin " + std::to_string(i) + ",d,1901,1,m,0,3,1990," + std::to_string(i) +
                 ",0,l,1,c\r\n";
    const std::string commands = th::scratch_dir("commands");
    const auto command = [&](const std::string &name, const std::string &extra) {
        std::string path = commands + "/" + name;
        th::write_file(path, "#!/bin/sh\nexec '" + std::string(HOARDIX_CSV_BIN) +
                                 "' import big.csv COINS.ZDB --type A --no-header --replace" +
                                 extra + "\n");
        fs::permissions(path, fs::perms::owner_all);
        return path;
    };
    std::string imported;
    Workload csv_import = data_file_save("hoardix-csv-import", "", "# the checks\n",
                                         "# the write\n", old_bytes, imported);
    csv_import.reach_command = command("dry-run", " --dry-run");
    csv_import.whole_command = command("import", "");
    csv_import.done_status = 0;
    csv_import.prepare = [&](const std::string &dir) {
        th::copy_fixture("arrange/basic", dir);
        th::write_file(dir + "/COINS.ZDB", old_bytes);
        th::write_file(dir + "/big.csv", table);
    };
    imported = written_by_full_run(csv_import, "COINS.ZDB");
    ASSERT_NE(imported, old_bytes);

    // A run of Deletes: each rewrites the file at once, so a kill may leave
    // the file as any of them wrote it. The next save is a Save.
    const std::string open = "key Space\nkey f\nkey o\nkey Enter\n";
    const int deletes = 5;
    std::vector<std::string> after_deletes; // [i]: the file after i + 1 Deletes
    Workload del = data_file_save("hoardix-deletes", th::hoardix_bin(), open + "key v\n", "",
                                  old_bytes, saved);
    for (int i = 1; i <= deletes; ++i) {
        del.writes += "key d\n";
        after_deletes.push_back(written_by_full_run(del, "COINS.ZDB"));
    }
    const auto one_of = [&](const std::string &now, const std::string &first) {
        return now == first ||
               std::find(after_deletes.begin(), after_deletes.end(), now) != after_deletes.end();
    };
    del.judge = [&](const std::string &dir) {
        return one_of(th::read_file(dir + "/COINS.ZDB"), old_bytes) ? Verdict::fine
                                                                    : Verdict::damaged;
    };
    del.next = [&](const std::string &) { return open + "key f\nkey s\n"; };
    del.done_right = [&](const std::string &dir) {
        return one_of(th::read_file(dir + "/COINS.ZDB"), saved);
    };

    // Save of a collection behind a symbolic link into another folder: the
    // link stays, the file it points to holds the old bytes or the new.
    Workload linked = data_file_save("hoardix-save-through-a-link", th::hoardix_bin(), save.reach,
                                     save.writes, old_bytes, saved);
    const auto far_of = [](const std::string &dir) { return dir + "-synced"; };
    linked.prepare = [&](const std::string &dir) {
        th::copy_fixture("arrange/basic", dir);
        fs::remove_all(far_of(dir));
        fs::create_directories(far_of(dir));
        th::write_file(far_of(dir) + "/COINS.ZDB", old_bytes);
        fs::remove(dir + "/COINS.ZDB");
        fs::create_symlink(far_of(dir) + "/COINS.ZDB", dir + "/COINS.ZDB");
    };
    linked.folders = [&](const std::string &dir) {
        return std::vector<std::string>{dir, far_of(dir)};
    };
    linked.judge = [&](const std::string &dir) {
        const std::string now = th::read_file(far_of(dir) + "/COINS.ZDB");
        return is_link(dir + "/COINS.ZDB") && (now == old_bytes || now == saved) ? Verdict::fine
                                                                                 : Verdict::damaged;
    };
    linked.done_right = [&](const std::string &dir) {
        return is_link(dir + "/COINS.ZDB") && th::read_file(far_of(dir) + "/COINS.ZDB") == saved;
    };

    // Save of a collection with a second hard link in another folder: it is
    // written in place behind a whole copy of its old bytes. A kill may
    // leave the file in part, and then that copy whole; the next save puts
    // it right and writes both names.
    Workload hard = data_file_save("hoardix-save-of-a-hard-linked-file", th::hoardix_bin(),
                                   save.reach, save.writes, old_bytes, saved);
    hard.prepare = [&](const std::string &dir) {
        th::copy_fixture("arrange/basic", dir);
        th::write_file(dir + "/COINS.ZDB", old_bytes);
        fs::remove_all(far_of(dir));
        fs::create_directories(far_of(dir));
        fs::create_hard_link(dir + "/COINS.ZDB", far_of(dir) + "/COINS.ZDB");
    };
    hard.folders = linked.folders;
    hard.judge = [&](const std::string &dir) {
        std::vector<std::string> copies;
        for (const auto &e : fs::directory_iterator(dir))
            if (e.path().filename().string().ends_with(".old"))
                copies.push_back(e.path().string());
        const std::string now = th::read_file(dir + "/COINS.ZDB");
        const bool whole = copies.empty()
                               ? now == old_bytes || now == saved
                               : copies.size() == 1 && th::read_file(copies[0]) == old_bytes;
        return whole && fs::hard_link_count(dir + "/COINS.ZDB") == 2 ? Verdict::fine
                                                                     : Verdict::damaged;
    };
    hard.done_right = [&](const std::string &dir) {
        return th::read_file(dir + "/COINS.ZDB") == saved &&
               th::read_file(far_of(dir) + "/COINS.ZDB") == saved &&
               fs::hard_link_count(dir + "/COINS.ZDB") == 2;
    };

    Figures f;
    Workload *kinds[] = {&save, &sort, &type, &csv_import, &del, &linked, &hard};
    const int n = static_cast<int>(std::size(kinds));
    for (int i = 0; i < n; ++i)
        kill_loop(*kinds[i], kills / n + (kills % n > i), random, f);
    // "kills: K (hoardix save N, W inside a write; ...), ..."
    std::string each;
    for (int i = 0; i < n; ++i)
        each += (i ? "; " : "") + kinds[i]->name + " " + std::to_string(kinds[i]->kills) + ", " +
                std::to_string(kinds[i]->writing) + " inside a write";
    std::printf("kills: %d (%s), %d caught inside a write: %d damaged, %d half-made types, %d "
                "temporaries left after the next save; %d left an unlisted type's files, which "
                "the next new type wrote over; %d runs ended before the signal came\n",
                f.kills, each.c_str(), f.writing, f.damaged, f.half_made, f.temporaries, f.unlisted,
                f.ended_first);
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

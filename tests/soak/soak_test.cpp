// The soak: both programs fed long random scripts on a program directory
// with real files, seed after seed. Each run must end by itself (status 0
// or 3) without a sanitizer report, leave the files it was not meant to
// change as they were, leave every data file loadable (and, where the
// program wrote it, in the form the program writes), leave no temporary
// file, and hold no window buffer once the closing keys of the script have
// shut every window. Every data file, opened and saved, must come out the
// same when opened and saved once more. Every turn of a main loop or a
// dialog loop checks that the pointer shows (HOARDIX_POINTER_CHECK).
//
// HOARDIX_SOAK_SEED (first seed), HOARDIX_SOAK_COUNT (seeds per program),
// HOARDIX_SOAK_STEPS (random events per script) and HOARDIX_SOAK_SECONDS
// (stop starting new seeds after this long) make a longer run; see
// scripts/soak.sh. HOARDIX_SOAK_KEEP=1 keeps the directories of passing runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "collection/hoardix_data_file.h"
#include "collection/record_store.h"
#include "platform/graphics.h"
#include "shell/file_menu.h"
#include "soak/soak_script.h"
#include "support/harness.h"

using namespace hoardix;

namespace fs = std::filesystem;

namespace {

long setting(const char *name, long fallback) {
    const char *v = std::getenv(name);
    if (v == nullptr || *v == '\0')
        return fallback;
    char *end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return (end && *end == '\0' && n >= 0) ? n : fallback;
}

std::string upper(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool is_data_file(const std::string &name) {
    const std::string u = upper(name);
    return u.size() > 4 && (u.ends_with(".ZDB") || u.ends_with(".BAK"));
}

// Files that a program never writes: the help files always, the type files
// in the main program (only the companion writes them).
bool never_written(const std::string &name, soak::Program program) {
    const std::string u = upper(name);
    if (u.ends_with(".HLP"))
        return true;
    return program == soak::Program::hoardix &&
           (u == "SUPPORT.000" || u.starts_with("FIELDS.00") || u.starts_with("SUPPORT.00"));
}

using Listing = std::map<std::string, std::string>; // name -> bytes

Listing list_dir(const std::string &dir) {
    Listing files;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file())
            files[e.path().filename().string()] = th::read_file(e.path().string());
    return files;
}

// The reference collection is read-only: the programs may open it but can
// never replace it.
constexpr const char *kReference = "REF.ZDB";

void make_program_dir(const std::string &dir, const std::string &floppy) {
    const fs::path shipped = fs::path(PROJECT_SOURCE_DIR_PATH) / "share" / "progdir";
    for (const auto &e : fs::directory_iterator(shipped))
        fs::copy_file(e.path(), fs::path(dir) / e.path().filename());
    // A second, larger collection of another type, and the read-only one.
    th::copy_fixture("soak", dir);
    fs::copy_file(fs::path(dir) / "COINS.ZDB", fs::path(dir) / kReference);
    chmod((fs::path(dir) / kReference).c_str(), 0444);
    fs::copy_file(fs::path(dir) / "COINS.ZDB", fs::path(floppy) / "FLOPPY.ZDB");
}

// The bytes of a data file without its records whose type has fewer than
// two characters: Copy and Move to File write every hit, such records too,
// but a reader keeps them as empty slots that the next save leaves out.
std::string without_short_types(const std::string &bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos)
            return bytes; // not in the writer's form anyway
        lines.push_back(bytes.substr(at, end - at + 2));
        at = end + 2;
    }
    if (lines.empty() || (lines.size() - 1) % 13 != 0)
        return bytes;
    std::string kept = lines[0];
    for (std::size_t r = 1; r < lines.size(); r += 13) {
        if (lines[r].size() < 4) // the type and its CR LF
            continue;
        for (std::size_t i = r; i < r + 13; ++i)
            kept += lines[i];
    }
    return kept;
}

// What is wrong with the files a run left behind.
void check_files(const std::string &dir, const Listing &before, soak::Program program,
                 std::vector<std::string> &findings) {
    const Listing after = list_dir(dir);
    for (const auto &[name, bytes] : before) {
        const auto it = after.find(name);
        if (it == after.end()) {
            findings.push_back(dir + ": " + name + " is gone");
            continue;
        }
        if ((never_written(name, program) || name == kReference) && it->second != bytes)
            findings.push_back(dir + ": " + name + " changed, but nothing may write it");
    }
    for (const auto &[name, bytes] : after) {
        if (name.starts_with("."))
            findings.push_back(dir + ": temporary file " + name + " left behind");
        if (!is_data_file(name))
            continue;
        const int count = read_data_bytes(bytes.data(), bytes.size());
        if (count < 1 || count > 2000) {
            findings.push_back(dir + ": " + name + " does not load");
            continue;
        }
        const std::string saved = data_file_bytes();
        // Opened and saved once more, what a save wrote must not change.
        read_data_bytes(saved.data(), saved.size());
        if (data_file_bytes() != saved)
            findings.push_back(dir + ": " + name + " changes when opened and saved once more");
        const auto old = before.find(name);
        if (old != before.end() && old->second == bytes)
            continue; // not written by this run
        if (saved != without_short_types(bytes))
            findings.push_back(dir + ": " + name +
                               " as written does not read back to the same bytes");
    }
}

struct Figures {
    int runs = 0, events = 0, findings = 0, quits = 0;
};

// One seed; returns its findings.
std::vector<std::string> run_seed(soak::Program program, std::uint64_t seed, int steps,
                                  Figures &figures) {
    const std::string name = program == soak::Program::hoardix ? "hoardix" : "arrange";
    const std::string dir = th::scratch_dir(name + "-" + std::to_string(seed));
    const std::string floppy = th::scratch_dir(name + "-" + std::to_string(seed) + "-floppy");
    make_program_dir(dir, floppy);
    const Listing before = list_dir(dir);
    const Listing floppy_before = list_dir(floppy);

    soak::ScriptFigures sf;
    const std::string script = soak::make_script(program, seed, steps, sf);
    const auto r = th::run_headless(
        program == soak::Program::hoardix ? th::hoardix_bin() : th::arrange_bin(), dir, script,
        {{"HOARDIX_SOAK_REPORT", "1"},
         {"HOARDIX_POINTER_CHECK", "1"},
         {"HOARDIX_DRIVE_A", floppy},
         {"HOARDIX_PRINTER", fs::path(dir).parent_path() / (name + "-printer.out")}},
        120);
    ++figures.runs;
    figures.events += sf.events;

    std::vector<std::string> findings;
    if (r.status != 0 && r.status != 3)
        findings.push_back("status " + std::to_string(r.status) +
                           (r.status == 137 ? " (killed: it hung)" : "") + "\n" +
                           r.err.substr(0, 2000));
    if (r.status == 0)
        ++figures.quits;
    // Every main loop and dialog loop checks that the pointer shows.
    if (const std::size_t hidden = r.err.find("pointer hidden in "); hidden != std::string::npos)
        findings.push_back(r.err.substr(hidden, r.err.find('\n', hidden) - hidden));
    for (const char *mark : {"Sanitizer", "runtime error:"})
        if (r.err.find(mark) != std::string::npos)
            findings.push_back("sanitizer report:\n" + r.err.substr(0, 4000));
    // At the end of the script every window is closed; Quit ends the main
    // program from inside its File menu, whose buffer is then still held.
    const std::size_t at = r.err.find("window buffers held: ");
    const std::string held =
        at == std::string::npos ? "" : r.err.substr(at, r.err.find('\n', at) - at);
    const std::string none = "window buffers held: 0, 0 bytes";
    const std::string file_menu =
        "window buffers held: 1, " +
        std::to_string(imagesize(FILE_MENU_WINDOW.left, FILE_MENU_WINDOW.top,
                                 FILE_MENU_WINDOW.right, FILE_MENU_WINDOW.bottom)) +
        " bytes";
    if (held.empty())
        findings.push_back("no report of the window buffers at the end");
    else if (held != none &&
             !(r.status == 0 && program == soak::Program::hoardix && held == file_menu))
        findings.push_back("after status " + std::to_string(r.status) + ", " + held);
    check_files(dir, before, program, findings);
    check_files(floppy, floppy_before, program, findings);
    if (findings.empty() && setting("HOARDIX_SOAK_KEEP", 0) == 0) {
        fs::remove_all(dir);
        fs::remove_all(floppy);
        for (const char *end : {".input.txt", ".input.txt.out", ".input.txt.err"})
            fs::remove(dir + end);
    }
    return findings;
}

void soak_runs(soak::Program program, long default_count) {
    const std::uint64_t first = static_cast<std::uint64_t>(setting("HOARDIX_SOAK_SEED", 1));
    const long count = setting("HOARDIX_SOAK_COUNT", default_count);
    const int steps = static_cast<int>(setting("HOARDIX_SOAK_STEPS", 400));
    const long seconds = setting("HOARDIX_SOAK_SECONDS", 0);
    const auto start = std::chrono::steady_clock::now();
    const char *name = program == soak::Program::hoardix ? "Hoardix" : "Arrange";
    ASSERT_TRUE(allocate_record_store() == 1);

    Figures figures;
    std::uint64_t seed = first;
    for (; seed < first + static_cast<std::uint64_t>(count); ++seed) {
        if (seconds > 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds))
            break;
        const auto findings = run_seed(program, seed, steps, figures);
        if (findings.empty())
            continue;
        ++figures.findings;
        std::string all;
        for (const auto &f : findings)
            all += "  " + f + "\n";
        ADD_FAILURE() << "seed " << seed << ":\n"
                      << all << "replay: HOARDIX_SOAK_SEED=" << seed
                      << " HOARDIX_SOAK_COUNT=1 HOARDIX_SOAK_STEPS=" << steps << " "
                      << fs::read_symlink("/proc/self/exe").string() << " --gtest_filter=Soak."
                      << name << "   (the script is beside the program directory, as *.input.txt)";
    }
    std::printf(
        "soak %s: %d runs, %d events, seeds %llu-%llu, %d ended by their own exit, %d findings\n",
        program == soak::Program::hoardix ? "hoardix" : "arrange", figures.runs, figures.events,
        static_cast<unsigned long long>(first), static_cast<unsigned long long>(seed - 1),
        figures.quits, figures.findings);
}

} // namespace

TEST(Soak, Hoardix) {
    soak_runs(soak::Program::hoardix, 8);
}

TEST(Soak, Arrange) {
    soak_runs(soak::Program::arrange, 8);
}

// The scripts themselves: the same seed gives the same script, another
// seed another one, and every line is one the input-script reader takes.
TEST(SoakScript, SeedsAreRepeatable) {
    for (auto program : {soak::Program::hoardix, soak::Program::arrange}) {
        soak::ScriptFigures a, b, c;
        const std::string one = soak::make_script(program, 7, 300, a);
        EXPECT_EQ(one, soak::make_script(program, 7, 300, b));
        EXPECT_NE(one, soak::make_script(program, 8, 300, c));
        EXPECT_GE(a.events, 300);
    }
}

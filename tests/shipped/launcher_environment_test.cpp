// The installed launcher (hoardix-launch) and the checkout's run command
// (scripts/run.sh) choose the program directory from HOARDIX_HOME,
// XDG_DATA_HOME and HOME. Each row of environments is run against both real
// scripts, in a layout like theirs (the launcher beside the programs and the
// shipped files; the run command in a checkout whose build is up to date):
// without a home folder of the user's own they say what is wrong, end with
// status 1 and make no folder anywhere; a relative XDG_DATA_HOME is ignored.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

const std::string kShipped = std::string(PROJECT_SOURCE_DIR_PATH) + "/share/progdir";

// A value of a variable: unset, or set (perhaps to the empty text). "@" at
// the start stands for the row's scratch folder.
struct Var {
    bool set = false;
    std::string value;
};
const Var unset{};
Var is(const std::string &value) {
    return {true, value};
}

struct Script {
    const char *name;
    std::string path; // the script to run, in its layout
};

// The launcher as installed: bin/ with it and the two programs, and the
// shipped files where the launcher looks for them.
Script installed_launcher(const std::string &root) {
    const std::string built = std::string(HOARDIX_BUILD_DIR) + "/share/hoardix-launch";
    const std::string text = th::read_file(built);
    const std::string key = "shipped=\"$bindir/";
    const std::size_t at = text.find(key);
    EXPECT_NE(at, std::string::npos) << built;
    const std::string relative =
        text.substr(at + key.size(), text.find('"', at + key.size()) - at - key.size());
    fs::create_directories(root + "/bin");
    fs::copy_file(built, root + "/bin/hoardix-launch");
    fs::permissions(root + "/bin/hoardix-launch",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    fs::create_symlink(th::hoardix_bin(), root + "/bin/hoardix");
    fs::create_symlink(th::arrange_bin(), root + "/bin/arrange");
    const fs::path shipped = fs::weakly_canonical(fs::path(root + "/bin") / relative);
    fs::create_directories(shipped);
    fs::copy(kShipped, shipped, fs::copy_options::recursive);
    return {"hoardix-launch", root + "/bin/hoardix-launch"};
}

// The run command in a checkout of its own whose build is up to date (its
// stamp newer than every file), so that it goes straight to the program.
Script checkout_run_command(const std::string &root) {
    const std::string checkout = root + "/checkout";
    fs::create_directories(checkout + "/scripts");
    fs::create_directories(checkout + "/build");
    fs::create_directories(checkout + "/share/progdir");
    fs::copy_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/scripts/run.sh",
                  checkout + "/scripts/run.sh");
    fs::copy(kShipped, checkout + "/share/progdir", fs::copy_options::recursive);
    fs::create_symlink(th::hoardix_bin(), checkout + "/build/hoardix");
    fs::create_symlink(th::arrange_bin(), checkout + "/build/arrange");
    fs::create_symlink(HOARDIX_SHEET_BIN, checkout + "/build/hoardix-sheet");
    fs::create_symlink("hoardix-sheet", checkout + "/build/hoardix-csv");
    th::write_file(checkout + "/build/.run-stamp", "");
    fs::last_write_time(checkout + "/build/.run-stamp",
                        fs::file_time_type::clock::now() + std::chrono::hours(24));
    return {"scripts/run.sh", checkout + "/scripts/run.sh"};
}

struct Run {
    int status = -1;
    std::string err;
};

// Runs the script in the folder cwd with only PATH, the headless settings
// (an empty input script: a started program ends at once with status 3) and
// the three variables of the row.
Run run_script(const Script &script, const std::string &cwd, const std::string &scratch,
               const Var &home, const Var &xdg, const Var &hoardix_home) {
    th::write_file(scratch + "/empty.txt", "");
    std::string command = "cd '" + cwd + "' && env -i PATH=/usr/local/bin:/usr/bin:/bin " +
                          "HOARDIX_VIDEO=headless HOARDIX_INPUT='" + scratch + "/empty.txt'";
    const auto add = [&](const char *name, const Var &v) {
        if (!v.set)
            return;
        std::string value = v.value;
        if (value.starts_with("@"))
            value = scratch + value.substr(1);
        command += std::string(" ") + name + "='" + value + "'";
    };
    add("HOME", home);
    add("XDG_DATA_HOME", xdg);
    add("HOARDIX_HOME", hoardix_home);
    command +=
        " '" + script.path + "' hoardix >'" + scratch + "/out.txt' 2>'" + scratch + "/err.txt'";
    const int status = std::system(command.c_str());
    Run r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = th::read_file(scratch + "/err.txt");
    return r;
}

struct Row {
    const char *name;
    Var home, xdg, hoardix_home;
    int status;
    const char *says;    // a part of what the script says on standard error
    const char *progdir; // below the row's scratch folder; nullptr: none made
};

// Every folder below dir, as paths relative to it.
std::vector<std::string> folders(const std::string &dir) {
    std::vector<std::string> found;
    for (const auto &e : fs::recursive_directory_iterator(dir))
        if (e.is_directory())
            found.push_back(fs::relative(e.path(), dir).string());
    std::sort(found.begin(), found.end());
    return found;
}

// Where an empty HOME used to lead, in the root's own folders: the first of
// /.local, /.local/share and /.local/share/hoardix that is not there (empty
// when all are).
std::string first_missing_root_folder() {
    for (const char *f : {"/.local", "/.local/share", "/.local/share/hoardix"})
        if (!fs::exists(f))
            return f;
    return "";
}

void run_rows(const std::vector<Row> &rows) {
    const std::string missing = first_missing_root_folder();
    for (const Row &row : rows) {
        for (int which = 0; which < 2; ++which) {
            const std::string scratch =
                th::scratch_dir(std::to_string(&row - rows.data()) + "-" + std::to_string(which));
            const std::string layout = scratch + "/layout";
            const Script script =
                which == 0 ? installed_launcher(layout) : checkout_run_command(layout);
            SCOPED_TRACE(std::string(script.name) + ", " + row.name);
            fs::create_directories(scratch + "/home");
            fs::create_directories(scratch + "/cwd");
            fs::create_directories(scratch + "/xdg");
            const auto layout_before = folders(layout);
            const Run r =
                run_script(script, scratch + "/cwd", scratch, row.home, row.xdg, row.hoardix_home);
            EXPECT_EQ(r.status, row.status) << r.err;
            EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
            // Only the program directory is made, and only where the row
            // says; the folder the script was started in gets nothing.
            EXPECT_TRUE(folders(scratch + "/cwd").empty());
            EXPECT_EQ(folders(layout), layout_before);
            std::vector<std::string> made;
            for (const char *top : {"home", "xdg"})
                for (const std::string &f : folders(scratch + "/" + top))
                    made.push_back(std::string(top) + "/" + f);
            std::vector<std::string> expected;
            if (row.progdir != nullptr) {
                std::string path;
                for (const auto &part : fs::path(row.progdir)) {
                    path = path.empty() ? part.string() : path + "/" + part.string();
                    if (path.find('/') != std::string::npos)
                        expected.push_back(path);
                }
                EXPECT_TRUE(fs::exists(scratch + "/" + row.progdir + "/COINS.ZDB"));
                EXPECT_TRUE(fs::exists(scratch + "/" + row.progdir + "/SUPPORT.000"));
            }
            EXPECT_EQ(made, expected);
            if (!missing.empty()) {
                EXPECT_FALSE(fs::exists(missing));
                // Made by a script that went wrong: what it made goes again.
                if (fs::exists(missing))
                    fs::remove_all(missing);
            }
        }
    }
}

} // namespace

TEST(LauncherEnvironment, WithoutAHomeFolderOfTheUsersOwnNothingIsMade) {
    run_rows({
        {"HOME unset", unset, unset, unset, 1, "HOME is not set", nullptr},
        {"HOME empty", is(""), unset, unset, 1, "HOME is empty", nullptr},
        {"HOME relative", is("home"), unset, unset, 1, "HOME (home) is not an absolute path",
         nullptr},
        {"HOME not a folder", is("@/home/nobody"), unset, unset, 1, "is not a folder", nullptr},
        {"HOME empty, XDG_DATA_HOME relative", is(""), is("xdg"), unset, 1, "HOME is empty",
         nullptr},
        {"XDG_DATA_HOME relative is ignored", is("@/home"), is("xdg"), unset, 3,
         "XDG_DATA_HOME (xdg) is not an absolute path and is ignored", "home/.local/share/hoardix"},
    });
}

TEST(LauncherEnvironment, TheProgramDirectoryIsWhereTheSettingsSay) {
    run_rows({
        {"HOME", is("@/home"), unset, unset, 3, "", "home/.local/share/hoardix"},
        {"XDG_DATA_HOME empty", is("@/home"), is(""), unset, 3, "", "home/.local/share/hoardix"},
        {"XDG_DATA_HOME", is("@/home"), is("@/xdg"), unset, 3, "", "xdg/hoardix"},
        {"XDG_DATA_HOME without HOME", unset, is("@/xdg"), unset, 3, "", "xdg/hoardix"},
        {"HOARDIX_HOME without HOME", unset, unset, is("@/xdg/mine"), 3, "", "xdg/mine"},
        {"HOARDIX_HOME before XDG_DATA_HOME", is("@/home"), is("@/xdg"), is("@/home/coins"), 3, "",
         "home/coins"},
    });
}

// The launcher hands a collection to hoardix (the desktop entry's %f) as a
// path that holds in the program directory: a relative one is taken from
// where the launcher was started. arrange takes none.
TEST(LauncherEnvironment, TheLauncherHandsACollectionToHoardix) {
    const std::string scratch = th::scratch_dir("file");
    const Script script = installed_launcher(scratch + "/layout");
    fs::create_directories(scratch + "/cwd/docs");
    fs::copy_file(kShipped + "/COINS.ZDB", scratch + "/cwd/docs/mine.zdb");
    const std::string snap = scratch + "/main.png";
    th::write_file(scratch + "/script.txt", "key Enter\nsnap " + snap + "\n");
    const auto launch = [&](const std::string &args) {
        const std::string command =
            "cd '" + scratch +
            "/cwd' && env -i PATH=/usr/local/bin:/usr/bin:/bin HOARDIX_VIDEO=headless " +
            "HOARDIX_INPUT='" + scratch + "/script.txt' HOARDIX_HOME='" + scratch + "/progdir' '" +
            script.path + "' " + args + " >'" + scratch + "/out.txt' 2>'" + scratch + "/err.txt'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(launch("hoardix docs/mine.zdb"), 3) << th::read_file(scratch + "/err.txt");
    th::Snapshot s;
    ASSERT_TRUE(th::read_snapshot(snap, s));
    EXPECT_TRUE(th::text_shown(s, 410, 89, "mine", 9)) << th::read_text(s, 410, 89, 12, 9);
    EXPECT_TRUE(th::text_shown(s, 433, 103, "36", 9)) << th::read_text(s, 433, 103, 6, 9);
    // The program directory is the one the launcher prepared, and nothing
    // came into it from the collection's folder.
    EXPECT_TRUE(fs::exists(scratch + "/progdir/COINS.ZDB"));
    EXPECT_FALSE(fs::exists(scratch + "/progdir/mine.zdb"));

    EXPECT_EQ(launch("arrange docs/mine.zdb"), 2);
    EXPECT_NE(th::read_file(scratch + "/err.txt").find("usage: hoardix-launch"), std::string::npos);
    EXPECT_EQ(launch("hoardix a.zdb b.zdb"), 2);
}

// The run command goes straight to the program only while the spreadsheet
// command is built too: without it, it builds (here: it looks for the
// package check, which this checkout does not have).
TEST(LauncherEnvironment, TheRunCommandBuildsTheSpreadsheetCommandToo) {
    for (const char *missing : {"hoardix-sheet", "hoardix-csv"}) {
        SCOPED_TRACE(missing);
        const std::string scratch = th::scratch_dir(missing);
        const Script script = checkout_run_command(scratch + "/layout");
        fs::remove(scratch + "/layout/checkout/build/" + std::string(missing));
        fs::create_directories(scratch + "/home");
        fs::create_directories(scratch + "/cwd");
        const auto r = run_script(script, scratch + "/cwd", scratch, is("@/home"), unset, unset);
        EXPECT_NE(r.status, 3) << r.err;
        EXPECT_NE(r.err.find("deps.sh"), std::string::npos) << r.err;
    }
}

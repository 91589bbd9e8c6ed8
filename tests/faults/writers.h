// Every whole-file write of the three programs, as a table the tests of
// links, owners and change times run: which program, the program directory
// it starts in, the steps (or arguments) that reach the write, and the file
// it writes. A writer's run on plain files gives the bytes it writes; the
// same run on files as users have them (behind links, owned by others) must
// write the same bytes to the same file.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "spreadsheet/csv_fixture.h"
#include "support/harness.h"
#include "utils/utils_fixture.h"

namespace wr {

namespace fs = std::filesystem;

enum class Program { hoardix, arrange, csv };

struct Writer {
    const char *what;
    Program program;
    std::string script;            // hoardix and arrange: the steps
    std::vector<std::string> args; // hoardix-csv: its arguments
    const char *file;              // the name written, as the directory spells it
};

inline const std::string kLogo = "key Enter\n";
inline const std::string kOpen = ut::kOpen;

// A collection whose numbers stand without the spaces a save puts around
// them, so that every save writes other bytes.
inline std::string loose_collection() {
    std::string out = "A\r\n";
    for (int i = 4; i > 0; --i) {
        const std::string k = std::to_string(i);
        out += "Coin " + k + "\r\nd" + k + "\r\nm\r\nl\r\nc\r\n1\r\n1\r\n1\r\n0\r\n1\r\n0\r\n" + k +
               "\r\n0\r\n";
    }
    return out;
}

// A table for hoardix-csv to import by position: thirteen columns in the
// order of the record card.
inline const std::string kTable = "Cent,Wheat,1909,1,S,0,3,1990,2.5,4,Box,1,note\r\n"
                                  "Dime,Mercury,1916,1,D,90,4,1991,8,20,Box,2,\r\n";

inline std::vector<Writer> writers() {
    const std::string edit_type =
        kLogo + "key t\nkey e\nkey Enter\nclick 200 165\ntype World Coins\nkey Enter\n"
                "click 237 410\nclick 230 310\n";
    const std::string new_type = kLogo + "key t\nkey n\nclick 237 410\nclick 230 310\n";
    return {
        {"hoardix Save", Program::hoardix, kOpen + "key F\nkey S\n", {}, "COINS.ZDB"},
        {"hoardix Delete", Program::hoardix, kOpen + "key V\nkey D\n", {}, "COINS.ZDB"},
        {"hoardix backup",
         Program::hoardix,
         kOpen + "key U\nkey a\nkey Esc\nkey F\nkey O\nkey Enter\n",
         {},
         "COINS.BAK"},
        {"hoardix print mask",
         Program::hoardix,
         kOpen + "key P\nkey S\nclick 312 150\nkey Esc\n",
         {},
         "MASK.DBS"},
        {"hoardix printout header",
         Program::hoardix,
         kOpen + "key U\nkey P\nkey A\ntype nne's coins\nkey Enter\nkey Enter\n",
         {},
         "COLLNAME.DBS"},
        {"arrange sort",
         Program::arrange,
         kLogo + "key s\nkey Enter\nkey Down\nkey Enter\n",
         {},
         "COINS.ZDB"},
        {"arrange type labels", Program::arrange, edit_type, {}, "FIELDS.00A"},
        {"arrange pick list", Program::arrange, edit_type, {}, "support.00A"},
        {"arrange type list", Program::arrange, new_type, {}, "SUPPORT.000"},
        {"hoardix-csv import --replace",
         Program::csv,
         "",
         {"import", "table.csv", "COINS.ZDB", "--type", "A", "--no-header", "--replace"},
         "COINS.ZDB"},
    };
}

// A program directory for the writer: hoardix's and hoardix-csv's with type
// A and a collection that every save rewrites, arrange's with two types.
// Every file the writer writes is there already, with bytes it replaces by
// others.
inline void prepare(const Writer &w, const std::string &dir) {
    if (w.program == Program::arrange) {
        th::copy_fixture("arrange/basic", dir);
        // Line feeds alone: the pick list written again ends its lines in
        // CR LF.
        std::string list = th::read_file(dir + "/support.00A");
        for (std::size_t at; (at = list.find("\r\n")) != std::string::npos;)
            list.erase(at, 1);
        th::write_file(dir + "/support.00A", list);
        return;
    }
    th::copy_fixture("utils/progdir", dir);
    th::write_file(dir + "/COINS.ZDB", loose_collection());
    th::write_file(dir + "/COINS.BAK", "an older backup\r\n");
    th::write_file(dir + "/table.csv", kTable);
}

inline std::string binary(Program p) {
    switch (p) {
    case Program::hoardix:
        return th::hoardix_bin();
    case Program::arrange:
        return th::arrange_bin();
    case Program::csv:
        break;
    }
    return csvt::csv_bin();
}

// Someone else on the machine: the program runs under these ids (through
// setpriv) instead of the test's own.
struct User {
    int uid = -1; // -1: the test's own user
    int gid = -1;
    std::string groups; // the supplementary groups, "G1,G2"
};

// A script that starts program (with args) as the user, beside dir.
inline std::string as_user(const User &u, const std::string &program,
                           const std::vector<std::string> &args, const std::string &dir) {
    const std::string path = dir + ".as-user.sh";
    std::string line = "exec setpriv --reuid=" + std::to_string(u.uid) +
                       " --regid=" + std::to_string(u.gid) + " --groups=" + u.groups + " -- '" +
                       program + "'";
    for (const std::string &a : args)
        line += " '" + a + "'";
    th::write_file(path, "#!/bin/sh\n" + line + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

// Runs the writer in dir (script: its steps, or others in their place).
inline th::RunResult run(const Writer &w, const std::string &dir, const std::string &script,
                         const std::map<std::string, std::string> &env = {},
                         const User &user = {}) {
    if (w.program == Program::csv) {
        if (user.uid < 0)
            return csvt::run_in(dir, csvt::csv_bin(), w.args, env);
        return csvt::run_in(dir, as_user(user, csvt::csv_bin(), w.args, dir), {}, env);
    }
    const std::string program =
        user.uid < 0 ? binary(w.program) : as_user(user, binary(w.program), {}, dir);
    return th::run_headless(program, dir, script, env, 60);
}

inline th::RunResult run(const Writer &w, const std::string &dir,
                         const std::map<std::string, std::string> &env = {},
                         const User &user = {}) {
    return run(w, dir, w.script, env, user);
}

// The status a writer's run ends with when all went well.
inline int done_status(const Writer &w) {
    return w.program == Program::csv ? 0 : 3;
}

// The bytes the writer writes into its file, from a run on plain files.
inline std::string written_bytes(const Writer &w, const std::string &tag) {
    const std::string dir = th::scratch_dir(tag + "-plain");
    prepare(w, dir);
    const std::string before = th::read_file(dir + "/" + w.file);
    const auto r = run(w, dir);
    EXPECT_EQ(r.status, done_status(w)) << w.what << ": " << r.err;
    const std::string after = th::read_file(dir + "/" + w.file);
    EXPECT_NE(after, before) << w.what << ": the plain run wrote nothing new";
    return after;
}

// Every hidden name of the folders: the temporaries and copies of writes.
inline std::vector<std::string> hidden_names(const std::vector<std::string> &dirs) {
    std::vector<std::string> names;
    for (const std::string &dir : dirs)
        for (const std::string &n : th::listing(dir))
            if (!n.empty() && n[0] == '.' && n != "." && n != "..")
                names.push_back(dir + "/" + n);
    return names;
}

// A tag for a case's scratch folders.
inline std::string tag_of(const std::string &what) {
    std::string out = what;
    for (char &c : out)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return out;
}

} // namespace wr

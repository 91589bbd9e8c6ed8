// Helpers of the hoardix-csv tests: a copy of the shipped program directory,
// runs of the command with its arguments, and the data files and tables of
// the cases.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/harness.h"

namespace csvt {

inline std::string csv_bin() {
    return HOARDIX_CSV_BIN;
}

// A fresh copy of the shipped program directory (four types and COINS.ZDB).
inline std::string shipped_progdir(const std::string &tag = "") {
    std::string dir = th::scratch_dir(tag);
    th::copy_fixture("../../share/progdir", dir);
    return dir;
}

inline std::string shipped(const std::string &name) {
    return th::read_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/share/progdir/" + name);
}

// Runs program with the arguments in dir; env adds variables (an empty value
// removes one).
inline th::RunResult run_in(const std::string &dir, const std::string &program,
                            const std::vector<std::string> &args,
                            const std::map<std::string, std::string> &env = {}) {
    th::RunResult result;
    const std::string out_path = dir + ".run.out", err_path = dir + ".run.err";
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid =
        th::spawn({.argv = argv, .env = env, .dir = dir, .out = out_path, .err = err_path});
    if (pid < 0) {
        result.status = 127;
        return result;
    }
    // A program that hangs is killed well before the test's own limit, so
    // that the test tells what it ran.
    result.status = th::wait_status(pid, 240);
    result.out = th::read_file(out_path);
    result.err = th::read_file(err_path);
    return result;
}

inline th::RunResult csv(const std::string &dir, const std::vector<std::string> &args,
                         const std::map<std::string, std::string> &env = {}) {
    return run_in(dir, csv_bin(), args, env);
}

// One record of a case, in the data file's terms (texts in code page 850).
struct Rec {
    std::string type = "Coin", desc = "", mfg = "", loc = "", comment = "";
    int mfgyear = 0, period = 1, date = 0, cond = 1;
    float pct_org = 0, stock = 0, price = 0, value = 0;
};

inline std::string zdb(char letter, const std::vector<Rec> &recs) {
    std::string out = std::string(1, letter) + "\r\n";
    for (const Rec &r : recs) {
        char numbers[600];
        std::snprintf(numbers, sizeof numbers,
                      " %d \r\n %d \r\n %d \r\n %f \r\n %d \r\n %f \r\n %f \r\n %f \r\n", r.mfgyear,
                      r.period, r.date, static_cast<double>(r.pct_org), r.cond,
                      static_cast<double>(r.stock), static_cast<double>(r.price),
                      static_cast<double>(r.value));
        out += r.type + "\r\n" + r.desc + "\r\n" + r.mfg + "\r\n" + r.loc + "\r\n" + r.comment +
               "\r\n" + numbers;
    }
    return out;
}

using th::recoded;

// The header row of the shipped coin type, as the export writes it.
inline const std::string kCoinHeader =
    "\"Denomination\",\"Description\",\"Year Minted\",\"Mint Mark\",\"Country\",\"Silver "
    "Pct.\",\"Grade\",\"Year Bought\",\"Price Paid\",\"Current Value\",\"Location\","
    "\"Quantity\",\"Comment\"\r\n";

} // namespace csvt

// A printer command has printed a job only when it read all of it and ended
// with status 0: hoardix prints the whole collection to real commands, a
// long job (far more than a pipe holds) and a short one, and the screen
// after the job shows whether "Printer Problem -- Please Repair." was told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print_support.h"
#include "support/harness.h"

namespace {

// The fixture's collection, or its three records again and again: some
// 1200 records, whose printout is more than twice what a pipe holds.
void make_collection(const std::string &dir, bool long_job) {
    th::copy_fixture("print", dir);
    if (!long_job)
        return;
    const std::string fixture = th::read_file(dir + "/PR.ZDB");
    const std::string type_line = fixture.substr(0, fixture.find("\r\n") + 2);
    const std::string records = fixture.substr(type_line.size());
    std::string collection = type_line;
    for (int i = 0; i < 400; ++i)
        collection += records;
    th::write_file(dir + "/PR.ZDB", collection);
}

struct PrintRun {
    th::RunResult result;
    std::string dir;
    bool told = false;
};

// Prints the collection to the printer named and quits.
PrintRun print_all(const std::string &printer, bool long_job) {
    PrintRun r;
    r.dir = th::scratch_dir(long_job ? "long" : "short");
    make_collection(r.dir, long_job);
    r.result = th::run_headless(th::hoardix_bin(), r.dir,
                                pt::with_snapshots_beside(pt::kPrintAllThenQuit, r.dir),
                                {{"HOARDIX_PRINTER", printer}});
    r.told = pt::printer_message_shown(pt::snapshot(r.dir, "after.png"));
    return r;
}

struct Case {
    const char *command;
    // Whether the job fails, long and short.
    bool long_told, short_told;
    // The bytes got.prn holds: the whole job, its first 1000 bytes, or no
    // file is looked at.
    enum { whole, first_1000, none } got;
};

const std::vector<Case> kCases = {
    // Reads all of it and ends with 0: printed.
    {"cat > got.prn", false, false, Case::whole},
    // Ends with 0 without reading a byte.
    {"true", true, true, Case::none},
    {"exit 0", true, true, Case::none},
    // Reads the first 1000 bytes and ends with 0: the short job is shorter.
    {"head -c 1000 > got.prn", true, false, Case::first_1000},
    // Closes its input at once, then runs on a while and ends with 0.
    {"sh -c 'exec 0<&-; sleep 0.2'", true, true, Case::none},
    // Never reads, keeps its input open and ends with 0 a while later.
    {"sleep 2", true, true, Case::none},
    // Reads all of it, then fails.
    {"cat > got.prn; exit 1", true, true, Case::whole},
};

TEST(PrinterCommand, AJobIsPrintedOnlyWhenTheCommandReadAllOfIt) {
    for (const bool long_job : {true, false}) {
        // The job's bytes, as a file printer takes them.
        const PrintRun reference = print_all("reference.prn", long_job);
        ASSERT_EQ(reference.result.status, 0) << reference.result.err;
        ASSERT_FALSE(reference.told);
        const std::string job = th::read_file(reference.dir + "/reference.prn");
        ASSERT_GT(job.size(), long_job ? 2u * 65536 : 500u);
        ASSERT_LT(job.size(), long_job ? 1000000u : 1000u);

        for (const Case &c : kCases) {
            SCOPED_TRACE(std::string(c.command) + (long_job ? ", a long job" : ", a short job"));
            const PrintRun r = print_all(std::string("|") + c.command, long_job);
            // The script went on after the job to its Quit.
            EXPECT_EQ(r.result.status, 0) << r.result.err;
            EXPECT_EQ(r.told, long_job ? c.long_told : c.short_told);
            if (c.got == Case::whole) {
                EXPECT_EQ(th::read_file(r.dir + "/got.prn"), job);
            } else if (c.got == Case::first_1000) {
                EXPECT_EQ(th::read_file(r.dir + "/got.prn"), job.substr(0, 1000));
            }
        }
    }
}

TEST(PrinterCommand, EachJobRunsTheCommandOnce) {
    // The command counts its runs; it reads all of the first job and the
    // first 100 bytes of the second, ending with 0 each time.
    const std::string command = "|n=$(cat runs 2>/dev/null || echo 0); n=$((n + 1)); "
                                "echo $n > runs; "
                                "if [ $n -eq 1 ]; then cat; else head -c 100; fi > job-$n.prn";
    for (const bool long_job : {true, false}) {
        SCOPED_TRACE(long_job ? "a long job" : "a short job");
        const std::string dir = th::scratch_dir(long_job ? "long" : "short");
        make_collection(dir, long_job);
        const std::string script = "key Space\nkey f\nkey o\nkey Enter\nkey p\nkey a\n"
                                   "snap first.png\nkey a\nsnap second.png\nkey Esc\nkey Esc\n"
                                   "key f\nkey q\n";
        const th::RunResult r =
            th::run_headless(th::hoardix_bin(), dir, pt::with_snapshots_beside(script, dir),
                             {{"HOARDIX_PRINTER", command}});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(pt::printer_message_shown(pt::snapshot(dir, "first.png")));
        EXPECT_TRUE(pt::printer_message_shown(pt::snapshot(dir, "second.png")));
        EXPECT_EQ(th::read_file(dir + "/runs"), "2\n");
        const std::string first = th::read_file(dir + "/job-1.prn");
        EXPECT_GT(first.size(), 100u);
        EXPECT_EQ(th::read_file(dir + "/job-2.prn"), first.substr(0, 100));
    }
}

} // namespace

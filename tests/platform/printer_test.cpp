// The printer port's destinations.
#include "probe.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Printer, FileDestinationIsAppended) {
    std::string dir = th::scratch_dir();
    std::map<std::string, std::string> env = {{"HOARDIX_PRINTER", "out.prn"},
                                              {"PROBE_TEXT", "line one\n\r"}};
    EXPECT_EQ(probe::run("print", dir, "", env).out, "ready 1 written 1\n");
    env["PROBE_TEXT"] = "two\n\r";
    EXPECT_EQ(probe::run("print", dir, "", env).out, "ready 1 written 1\n");
    EXPECT_EQ(th::read_file(dir + "/out.prn"), "line one\n\rtwo\n\r");
}

TEST(Printer, CommandDestinationGetsTheBytes) {
    std::string dir = th::scratch_dir();
    th::RunResult r = probe::run(
        "print", dir, "", {{"HOARDIX_PRINTER", "|cat > piped.prn"}, {"PROBE_TEXT", "A\n\rB"}});
    EXPECT_EQ(r.out, "ready 1 written 1\n");
    EXPECT_EQ(th::read_file(dir + "/piped.prn"), "A\n\rB");
}

TEST(Printer, CommandRunsInTheProgramDirectory) {
    // Whatever drive is current (here one without a disk).
    std::string dir = th::scratch_dir();
    th::RunResult r = probe::run("print-on-a", dir, "",
                                 {{"HOARDIX_PRINTER", "|cat > here.prn"}, {"PROBE_TEXT", "x"}});
    EXPECT_EQ(r.out, "ready 1 written 1\n");
    EXPECT_EQ(th::read_file(dir + "/here.prn"), "x");
}

TEST(Printer, NotReadyWhenTheDestinationCannotBeOpened) {
    std::string dir = th::scratch_dir();
    std::filesystem::create_directory(dir + "/adir");
    for (const char *dest : {"adir", "missing/out.prn", "|"}) {
        th::RunResult r =
            probe::run("print", dir, "", {{"HOARDIX_PRINTER", dest}, {"PROBE_TEXT", "x"}});
        EXPECT_EQ(r.status, 0) << dest;
        EXPECT_EQ(r.out, "ready 0 written 0\n") << dest;
    }
}

TEST(Printer, ACommandThatEndsEarlyDoesNotStopTheProgram) {
    std::string dir = th::scratch_dir();
    // More than a pipe holds, so the writes must meet the closed end.
    std::string big(120000, 'x');
    th::RunResult r =
        probe::run("print", dir, "", {{"HOARDIX_PRINTER", "|true"}, {"PROBE_TEXT", big}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ready 1 written 0\n");
}

} // namespace

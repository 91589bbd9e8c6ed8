// The printer port's destinations: files and devices, commands, and CUPS
// destinations of a scheduler of the test's own. Each run sends one job and
// reports whether the port was ready, took the bytes and saw the job through.
#include "probe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/private_cups.h"

namespace {

const std::string kReady = "ready 1 written 1 closed 1\n";
const std::string kNotReady = "ready 0 written 0 closed 1\n";
const std::string kJobFailed = "ready 1 written 1 closed 0\n";

// A run of the probe that must end by itself; the harness's bound only
// catches a hang.
th::RunResult print(const std::string &dir, std::map<std::string, std::string> env) {
    th::RunResult r = probe::run("print", dir, "", std::move(env));
    EXPECT_EQ(r.status, 0) << r.err;
    return r;
}

// Stops a command that a test left running, by the id it wrote down.
void stop_command(const std::string &pid_file) {
    const std::string text = th::read_file(pid_file);
    const int pid = std::atoi(text.c_str());
    if (pid > 1)
        kill(pid, SIGKILL);
}

TEST(Printer, FileDestinationIsAppended) {
    std::string dir = th::scratch_dir();
    std::map<std::string, std::string> env = {{"HOARDIX_PRINTER", "out.prn"},
                                              {"PROBE_TEXT", "line one\n\r"}};
    EXPECT_EQ(print(dir, env).out, kReady);
    env["PROBE_TEXT"] = "two\n\r\x82\x0c";
    EXPECT_EQ(print(dir, env).out, kReady);
    EXPECT_EQ(th::read_file(dir + "/out.prn"), "line one\n\rtwo\n\r\x82\x0c");
}

TEST(Printer, CommandDestinationGetsTheBytes) {
    std::string dir = th::scratch_dir();
    th::RunResult r =
        print(dir, {{"HOARDIX_PRINTER", "|cat > piped.prn"}, {"PROBE_TEXT", "A\n\r\x82\x0c"}});
    EXPECT_EQ(r.out, kReady);
    EXPECT_EQ(th::read_file(dir + "/piped.prn"), "A\n\r\x82\x0c");
}

TEST(Printer, CommandRunsInTheProgramDirectory) {
    // Whatever drive is current (here one without a disk).
    std::string dir = th::scratch_dir();
    th::RunResult r = probe::run("print-on-a", dir, "",
                                 {{"HOARDIX_PRINTER", "|cat > here.prn"}, {"PROBE_TEXT", "x"}});
    EXPECT_EQ(r.out, kReady);
    EXPECT_EQ(th::read_file(dir + "/here.prn"), "x");
}

TEST(Printer, NotReadyWhenTheDestinationCannotBeOpened) {
    std::string dir = th::scratch_dir();
    std::filesystem::create_directory(dir + "/adir");
    // A FIFO without a reader would block the program in open() for ever;
    // one with a reader is no printer either.
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((dir + "/read-fifo").c_str(), 0644), 0);
    const int reader = open((dir + "/read-fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const char *dest : {"adir", "missing/out.prn", "|", "fifo", "read-fifo"}) {
        th::RunResult r = print(dir, {{"HOARDIX_PRINTER", dest}, {"PROBE_TEXT", "x"}});
        EXPECT_EQ(r.out, kNotReady) << dest;
    }
    close(reader);
    EXPECT_FALSE(th::file_exists(dir + "/missing"));
}

TEST(Printer, DevicesAndTheirFailures) {
    std::string dir = th::scratch_dir();
    // A character device is a printer; one that refuses the bytes (a full
    // disk) fails the job instead of passing for printed.
    EXPECT_EQ(print(dir, {{"HOARDIX_PRINTER", "/dev/null"}, {"PROBE_TEXT", "x\n\r"}}).out, kReady);
    EXPECT_EQ(print(dir, {{"HOARDIX_PRINTER", "/dev/full"}, {"PROBE_TEXT", "x\n\r"}}).out,
              "ready 1 written 1 closed 0\n");
}

TEST(Printer, ACommandThatEndsEarlyDoesNotStopTheProgram) {
    std::string dir = th::scratch_dir();
    // Far more than a pipe holds, so the writes must meet the closed end;
    // the program goes on, and the job, which did not all go, has failed
    // whatever the command's own status (0).
    th::RunResult r = print(dir, {{"HOARDIX_PRINTER", "|true"},
                                  {"PROBE_TEXT", std::string(100000, 'x')},
                                  {"PROBE_REPEAT", "10"}});
    EXPECT_EQ(r.out, "ready 1 written 0 closed 0\n");
}

TEST(Printer, ACommandThatFailsFailsTheJob) {
    const std::string dir = th::scratch_dir();
    struct Case {
        const char *command;
        const char *why;
    };
    const std::vector<Case> cases = {
        {"|cat > /dev/null; exit 3", "a status other than 0"},
        {"|exit 1", "a status other than 0 without reading"},
        {"|hoardix-no-such-command", "a command that cannot be found"},
        {"|kill -TERM $$", "a command killed by a signal"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(print(dir, {{"HOARDIX_PRINTER", c.command}, {"PROBE_TEXT", "x\n\r"}}).out,
                  kJobFailed)
            << c.why;
}

TEST(Printer, ACommandThatDoesNotEndDoesNotHoldTheProgram) {
    const std::string dir = th::scratch_dir();
    // It took every byte and runs on: it is left to go on alone and the job
    // counts as sent.
    th::RunResult r = print(dir, {{"HOARDIX_PRINTER", "|echo $$ > runs.pid; cat > runs.prn; "
                                                      "exec sleep 120"},
                                  {"PROBE_TEXT", "all of it\n\r"}});
    EXPECT_EQ(r.out, kReady);
    EXPECT_EQ(th::read_file(dir + "/runs.prn"), "all of it\n\r");
    stop_command(dir + "/runs.pid");

    // It never reads: the bytes cannot all go, and that is told.
    r = print(dir, {{"HOARDIX_PRINTER", "|echo $$ > stuck.pid; exec sleep 120"},
                    {"PROBE_TEXT", std::string(120000, 'y')}});
    EXPECT_EQ(r.out, kJobFailed);
    stop_command(dir + "/stuck.pid");
}

TEST(Printer, CupsWithoutAServerIsNotReady) {
    const std::string dir = th::scratch_dir();
    // No scheduler behind the socket.
    th::RunResult r = print(dir, {{"HOARDIX_PRINTER", ""},
                                  {"CUPS_SERVER", dir + "/no-scheduler.sock"},
                                  {"PROBE_TEXT", "x"}});
    EXPECT_EQ(r.out, kNotReady);
    r = print(dir, {{"HOARDIX_PRINTER", "cups:Office"},
                    {"CUPS_SERVER", dir + "/no-scheduler.sock"},
                    {"PROBE_TEXT", "x"}});
    EXPECT_EQ(r.out, kNotReady);

    // A server that takes the connection but never answers: given up after
    // a few seconds instead of holding the program.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
    ASSERT_EQ(listen(s, 8), 0);
    ASSERT_EQ(getsockname(s, reinterpret_cast<sockaddr *>(&a), &size), 0);
    const std::string server = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    r = probe::run("print", dir, "",
                   {{"HOARDIX_PRINTER", ""},
                    {"LPDEST", "Office"},
                    {"CUPS_SERVER", server},
                    {"PROBE_TEXT", "x"}});
    close(s);
    EXPECT_EQ(r.status, 0) << "the port waited for the silent server";
    EXPECT_EQ(r.out, kNotReady);
}

// One case of the CUPS table: the settings of the run and what it gives.
struct CupsCase {
    std::string why;
    std::map<std::string, std::string> env;
    std::string expected;
    int pdfs; // new PDF files in the good queue
};

TEST(Printer, CupsDestinations) {
    th::PrivateCups cups;
    std::string why;
    if (!cups.start(why))
        GTEST_SKIP() << "CUPS cannot start here: " << why;
    const std::string dir = th::scratch_dir();
    const std::string good = cups.add_pdf_queue("good", "", why);
    ASSERT_FALSE(good.empty()) << why;
    const std::string closed = cups.add_pdf_queue("closed", "", why);
    ASSERT_FALSE(closed.empty()) << why;
    ASSERT_EQ(cups.client("cupsreject " + closed), 0);
    // Root may print anywhere, but not beyond a quota: one job of more than
    // a kilobyte fills it.
    const std::string quota =
        cups.add_pdf_queue("quota", "-o job-k-limit=1 -o job-quota-period=86400", why);
    ASSERT_FALSE(quota.empty()) << why;
    th::write_file(dir + "/big.txt", std::string(4000, 'q') + "\n");
    ASSERT_EQ(cups.client("lp -d " + quota + " " + dir + "/big.txt"), 0);
    // A device that fails: with the usual policy the job is held until
    // someone sees to the printer; with abort-job it is given up.
    const std::string failing = cups.add_failing_queue("failing", "", why);
    ASSERT_FALSE(failing.empty()) << why;
    const std::string aborting =
        cups.add_failing_queue("aborting", "-o printer-error-policy=abort-job", why);
    ASSERT_FALSE(aborting.empty()) << why;
    // A printer whose driver names a filter that is not there: its jobs wait
    // for ever.
    std::string ppd = th::read_file(th::PrivateCups::kPdfPpd);
    const std::string filter_line = "*% cupsFilter:";
    const auto at = ppd.find(filter_line);
    ASSERT_NE(at, std::string::npos);
    ppd.replace(at, ppd.find('\n', at) - at,
                "*cupsFilter: \"application/vnd.cups-postscript 0 hoardix-no-such-filter\"");
    th::write_file(dir + "/no-filter.ppd", ppd);
    const std::string stuck = cups.add_pdf_queue("stuck", "-P " + dir + "/no-filter.ppd", why);
    ASSERT_FALSE(stuck.empty()) << why;

    const std::string text = "Line one\n\rLine two \x82\n\r\x0c";
    const auto env = [&](std::map<std::string, std::string> settings) {
        settings["CUPS_SERVER"] = cups.server();
        settings["PROBE_TEXT"] = text;
        if (!settings.count("HOARDIX_PRINTER"))
            settings["HOARDIX_PRINTER"] = "";
        for (const char *name : {"LPDEST", "PRINTER"})
            if (!settings.count(name))
                settings[name] = "";
        return settings;
    };
    const std::vector<CupsCase> cases = {
        {"the default destination named by LPDEST", env({{"LPDEST", good}}), kReady, 1},
        {"the default destination named by PRINTER", env({{"PRINTER", good}}), kReady, 1},
        {"LPDEST before PRINTER", env({{"LPDEST", good}, {"PRINTER", "hx_none"}}), kReady, 1},
        {"a queue named in the setting", env({{"HOARDIX_PRINTER", "cups:" + good}}), kReady, 1},
        {"\"cups:\" alone is the default", env({{"HOARDIX_PRINTER", "cups:"}, {"LPDEST", good}}),
         kReady, 1},
        {"no default destination at all", env({}), kNotReady, 0},
        {"a default that does not exist", env({{"LPDEST", "hx_none"}}), kNotReady, 0},
        {"a queue that does not exist", env({{"HOARDIX_PRINTER", "cups:hx_none"}}), kNotReady, 0},
        {"a queue that rejects jobs", env({{"HOARDIX_PRINTER", "cups:" + closed}}), kNotReady, 0},
        {"a job over the quota is refused", env({{"HOARDIX_PRINTER", "cups:" + quota}}), kJobFailed,
         0},
        {"a job on a failing device", env({{"LPDEST", failing}}), kJobFailed, 0},
        {"a job given up on a failing device", env({{"HOARDIX_PRINTER", "cups:" + aborting}}),
         kJobFailed, 0},
        {"a job the printer cannot take", env({{"HOARDIX_PRINTER", "cups:" + stuck}}), kJobFailed,
         0},
        // The same queues through lp, which types the bytes as text itself.
        {"lp with the queue's name", env({{"HOARDIX_PRINTER", "|lp -s -d " + good}}), kReady, 1},
        {"lp with a misspelt queue", env({{"HOARDIX_PRINTER", "|lp -s -d hx_nnone"}}), kJobFailed,
         0},
    };
    std::size_t made = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const th::RunResult r = print(dir, c.env);
        EXPECT_EQ(r.out, c.expected) << r.err;
        made += static_cast<std::size_t>(c.pdfs);
    }
    // Every job sent to the good queue became a PDF of one page.
    EXPECT_TRUE(cups.wait_until_idle(good));
    const auto pdfs = cups.pdfs(good);
    EXPECT_EQ(pdfs.size(), made);
    for (const auto &pdf : pdfs) {
        std::string info;
        th::run_shell("pdfinfo '" + pdf + "'", &info);
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << pdf << info;
    }
}

} // namespace

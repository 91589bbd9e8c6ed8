// One real print through the system's printing: hoardix prints to the
// default printer through lp as a raw job, the printer being a CUPS queue of
// the PDF printer, and a PDF must appear. CUPS is started when it is not
// running (as root); where it cannot start, the test is skipped with the
// reason.
#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// Output of a shell command and its exit status.
int shell(const std::string &command, std::string *out = nullptr) {
    std::FILE *p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return -1;
    std::string text;
    char chunk[512];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, p)) > 0)
        text.append(chunk, n);
    const int status = pclose(p);
    if (out)
        *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool have(const char *program) {
    return shell(std::string("command -v ") + program + " >/dev/null") == 0;
}

bool scheduler_running() {
    std::string out;
    shell("lpstat -r", &out);
    return out.find("scheduler is running") != std::string::npos;
}

// Waits, polling, until the condition holds or the bound runs out.
template <class Condition> bool wait_for(Condition condition, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return condition();
}

// Where the PDF printer puts its files: its "Out" setting (the user's PDF
// folder by default) and the folder for anonymous jobs.
std::set<fs::path> pdf_folders() {
    const passwd *pw = getpwuid(getuid());
    const std::string home = pw && pw->pw_dir ? pw->pw_dir : "/root";
    const std::string user = pw && pw->pw_name ? pw->pw_name : "root";
    std::string out = "${HOME}/PDF", anon = "/var/spool/cups-pdf/ANONYMOUS";
    const std::string conf = th::read_file("/etc/cups/cups-pdf.conf");
    std::size_t from = 0;
    while (from < conf.size()) {
        std::size_t end = conf.find('\n', from);
        if (end == std::string::npos)
            end = conf.size();
        const std::string line = conf.substr(from, end - from);
        if (line.rfind("Out ", 0) == 0)
            out = line.substr(4);
        if (line.rfind("AnonDirName ", 0) == 0)
            anon = line.substr(12);
        from = end + 1;
    }
    const auto expand = [&](std::string path) {
        for (const auto &[name, val] : {std::pair{"${HOME}", home}, std::pair{"${USER}", user}})
            for (auto at = path.find(name); at != std::string::npos; at = path.find(name))
                path.replace(at, std::string(name).size(), val);
        while (!path.empty() && (path.back() == ' ' || path.back() == '\t' || path.back() == '\r'))
            path.pop_back();
        return fs::path(path);
    };
    return {expand(out), expand(anon)};
}

std::set<fs::path> pdfs_in(const std::set<fs::path> &folders) {
    std::set<fs::path> found;
    for (const auto &folder : folders) {
        std::error_code ec;
        for (const auto &e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == ".pdf")
                found.insert(e.path());
    }
    return found;
}

class CupsPrint : public ::testing::Test {
  protected:
    void TearDown() override {
        if (!queue_.empty())
            shell("lpadmin -x " + queue_);
        if (cupsd_ > 0) {
            kill(cupsd_, SIGTERM);
            waitpid(cupsd_, nullptr, 0);
        }
    }
    // Starts the scheduler in the foreground as a child of this test, so
    // that it can be stopped again by its own id.
    bool start_scheduler(std::string &why) {
        if (geteuid() != 0) {
            why = "the scheduler is not running and only root may start it";
            return false;
        }
        cupsd_ = fork();
        if (cupsd_ == 0) {
            execlp("cupsd", "cupsd", "-f", static_cast<char *>(nullptr));
            _exit(127);
        }
        if (cupsd_ < 0) {
            why = "fork failed";
            return false;
        }
        if (!wait_for(scheduler_running, 20)) {
            why = "cupsd was started but never answered";
            return false;
        }
        return true;
    }
    std::string queue_;
    pid_t cupsd_ = -1;
};

TEST_F(CupsPrint, AllThroughLpReachesThePdfPrinter) {
    for (const char *program : {"cupsd", "lp", "lpstat", "lpadmin"})
        if (!have(program))
            GTEST_SKIP() << "CUPS cannot start here: " << program << " is missing";
    const std::string ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
    if (!fs::exists(ppd) || !fs::exists("/usr/lib/cups/backend/cups-pdf"))
        GTEST_SKIP() << "CUPS cannot print to PDF here: the PDF printer is not installed";
    if (!scheduler_running()) {
        std::string why;
        if (!start_scheduler(why))
            GTEST_SKIP() << "CUPS cannot start here: " << why;
    }

    queue_ = "HoardixTestPDF" + std::to_string(getpid());
    std::string out;
    if (shell("lpadmin -p " + queue_ + " -E -v cups-pdf:/ -P " + ppd, &out) != 0) {
        const std::string queue = queue_;
        queue_.clear();
        if (geteuid() != 0)
            GTEST_SKIP() << "CUPS runs, but this user may not add the queue " << queue << ": "
                         << out;
        FAIL() << "lpadmin could not add the PDF queue: " << out;
    }

    const auto folders = pdf_folders();
    const auto before = pdfs_in(folders);

    // The system's default printer, named for this run only.
    const std::string dir = th::scratch_dir();
    th::copy_fixture("print", dir);
    const auto r = th::run_headless(
        th::hoardix_bin(), dir,
        "key Space\nkey f\nkey o\nkey Enter\nmove 600 470\nkey p\nmove 600 470\nkey a\n"
        "move 600 470\nkey Esc\n",
        {{"HOARDIX_PRINTER", ""}, {"LPDEST", queue_}, {"PRINTER", queue_}});
    EXPECT_EQ(r.status, 3) << r.err;

    ASSERT_TRUE(wait_for(
        [&] {
            std::string jobs;
            shell("lpstat -W completed -o " + queue_, &jobs);
            return jobs.find(queue_ + "-") != std::string::npos;
        },
        60))
        << "the job never reached the queue";
    std::set<fs::path> made;
    ASSERT_TRUE(wait_for(
        [&] {
            made.clear();
            for (const auto &p : pdfs_in(folders))
                if (!before.count(p))
                    made.insert(p);
            return !made.empty();
        },
        60))
        << "no PDF appeared";
    for (const auto &pdf : made) {
        EXPECT_EQ(th::read_file(pdf.string()).substr(0, 5), "%PDF-") << pdf;
        fs::remove(pdf);
    }
}

} // namespace

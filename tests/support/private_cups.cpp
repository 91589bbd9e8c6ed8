/*
 * Builds a CUPS setup in a new directory under /tmp, runs cupsd on it as a child process, and
 * drives it with the ordinary command line clients through a shell. start comes first: it sets
 * root_ and socket_, from which the queue methods and client build their paths and address. A test
 * then adds queues, prints to them, waits for wait_until_idle and reads the results from pdfs. The
 * destructor ends the child, then removes the settings files listed in written_ and the directory.
 */
#include "support/private_cups.h"

#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace th {

namespace {

const char *const kCupsBin = "/usr/lib/cups";
// The PDF printer reads its settings from this directory, one file per
// device name.
const char *const kPdfSettingsDir = "/etc/cups";

// Polls until the condition holds or the bound runs out.
template <class Condition> bool wait_for(Condition condition, int seconds) {
    // The steady clock keeps the bound right when the system time is changed during a wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // Once the condition holds it is not called again. The callers that reap a child with
        // waitpid rely on this, since a second call could not reap the same child.
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // One last try after the deadline, so a condition that came true during the final sleep still
    // counts, and the condition is tried at least once even with a bound of 0.
    return condition();
}

bool have(const std::string &program) {
    return run_shell("command -v " + program + " >/dev/null") == 0;
}

// A port of 127.0.0.1 that nobody listens on just now.
int free_port() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    // The port stays zero here, which makes bind pick an unused one; getsockname then tells which
    // it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr *>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    // Closing the socket gives the number back so that cupsd can listen on it.
    close(s);
    return port;
}

// A device that fails every job, for the queues of add_failing_queue.
const char *const kFailingBackend = "#!/bin/sh\n"
                                    "# Lists no devices; fails every job.\n"
                                    "[ $# -eq 0 ] && exit 0\n"
                                    "cat >/dev/null\n"
                                    "echo 'ERROR: the device is out of order' >&2\n"
                                    "exit 1\n";

} // namespace

// The output is read to its end before pclose, so a command that prints a lot does not stall on a
// full pipe. A command that exits with 3 gives 3; one killed by a signal gives -1. The added
// redirection applies to the last command of the line.
int run_shell(const std::string &command, std::string *out) {
    std::FILE *p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr)
        return -1;
    std::string text;
    char chunk[512];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, p)) > 0)
        text.append(chunk, n);
    const int status = pclose(p);
    if (out != nullptr)
        *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The checks for root, programs and printer files come before anything is created, so those
// failures leave nothing behind. Later failures leave root_, and pid_ if the child still runs, for
// the destructor to clean up.
bool PrivateCups::start(std::string &why) {
    if (geteuid() != 0) {
        why = "the PDF printer runs only under a scheduler started as root";
        return false;
    }
    for (const char *program : {"cupsd", "lpadmin", "lp", "lpstat"})
        if (!have(program)) {
            why = std::string(program) + " is not installed";
            return false;
        }
    if (!fs::exists(PrivateCups::kPdfPpd) ||
        !fs::exists(std::string(kCupsBin) + "/backend/cups-pdf")) {
        why = "the PDF printer is not installed";
        return false;
    }
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/hxcups.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        why = "no directory for the scheduler";
        return false;
    }
    root_ = pattern;
    // mkdtemp makes the directory for its owner alone; the filters, which run as another user,
    // must be able to pass through it.
    chmod(root_.c_str(), 0755);
    for (const char *sub : {"conf", "spool", "cache", "state", "log", "pdf", "pdf-spool", "bin",
                            "bin/backend", "tmp"})
        fs::create_directories(root_ + "/" + sub);
    // Filters run as an ordinary user and write their temporary files here.
    chmod((root_ + "/tmp").c_str(), 01777);
    // The programs directory: the machine's filters and backends, and one
    // failing backend of the test's own.
    for (const char *sub : {"filter", "daemon", "cgi-bin", "monitor", "notifier", "driver"})
        if (fs::exists(std::string(kCupsBin) + "/" + sub))
            fs::create_directory_symlink(std::string(kCupsBin) + "/" + sub, root_ + "/bin/" + sub);
    std::error_code ec;
    // The backends are linked one by one, not as a whole folder, so that the failing one can be
    // added beside them without writing into the machine's own directory.
    for (const auto &e : fs::directory_iterator(std::string(kCupsBin) + "/backend", ec))
        fs::create_symlink(e.path(), root_ + "/bin/backend/" + e.path().filename().string());
    write_file(root_ + "/bin/backend/hoardix-fail", kFailingBackend);
    chmod((root_ + "/bin/backend/hoardix-fail").c_str(), 0755);

    socket_ = root_ + "/cups.sock";
    port_ = free_port();
    write_file(root_ + "/conf/cups-files.conf",
               "ServerRoot " + root_ + "/conf\nServerBin " + root_ + "/bin\nRequestRoot " + root_ +
                   "/spool\nCacheDir " + root_ + "/cache\nStateDir " + root_ + "/state\nTempDir " +
                   root_ + "/tmp\nErrorLog " + root_ + "/log/error_log\nAccessLog " + root_ +
                   "/log/access_log\nPageLog " + root_ + "/log/page_log\nPrintcap " + root_ +
                   "/printcap\nSystemGroup root\n");
    write_file(
        root_ + "/conf/cupsd.conf",
        "Listen " + socket_ + "\nListen 127.0.0.1:" + std::to_string(port_) +
            "\nLogLevel info\nBrowsing No\nBrowseLocalProtocols none\nDefaultShared No\n"
            "WebInterface No\nDefaultAuthType None\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");

    const std::string log = root_ + "/log/cupsd.out";
    const std::string conf = root_ + "/conf/cupsd.conf", files = root_ + "/conf/cups-files.conf";
    // With -f cupsd stays in the foreground, so the process id returned is the scheduler's own and
    // can be signalled and waited for.
    const pid_t pid =
        spawn({.argv = {"cupsd", "-f", "-c", conf, "-s", files}, .out = log, .err = log});
    if (pid < 0) {
        why = "cupsd could not be started";
        return false;
    }
    pid_ = pid;
    bool ended = false;
    const bool running = wait_for(
        [&] {
            int status = 0;
            // A child that has already ended stops the wait at once instead of using up the 20
            // seconds.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended = true;
                return true;
            }
            std::string out;
            client("lpstat -r", &out);
            return out.find("scheduler is running") != std::string::npos;
        },
        20);
    if (ended || !running) {
        // The child was reaped in the wait, so its id is forgotten; otherwise the destructor would
        // signal a number that may belong to another process by then.
        if (ended)
            pid_ = -1;
        why = "cupsd did not start: " + read_file(log) + read_file(root_ + "/log/error_log");
        return false;
    }
    return true;
}

PrivateCups::~PrivateCups() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // SIGTERM gets 10 seconds to work; after SIGKILL the wait has no bound, and it also leaves
        // no zombie.
        if (!wait_for([&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, 10)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    for (const auto &path : written_)
        fs::remove(path);
    // HOARDIX_KEEP_CUPS=1 keeps the scheduler's directory (its logs, the PDF
    // files) to look at.
    const char *keep = std::getenv("HOARDIX_KEEP_CUPS");
    if (!root_.empty() && (keep == nullptr || std::string(keep) != "1")) {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
}

int PrivateCups::client(const std::string &command, std::string *out) const {
    // The assignment before the command sets the variable for that command alone, so the test's
    // own environment stays unchanged.
    return run_shell("CUPS_SERVER='" + socket_ + "' " + command, out);
}

std::string PrivateCups::add_queue(const std::string &tag, const std::string &device,
                                   const std::string &extra, std::string &why) {
    // The process id keeps apart the queues of test programs running at the same time. Tag "a" in
    // process 123 gives hx_a_123.
    std::string name = "hx_" + tag + "_" + std::to_string(getpid());
    std::string out;
    const std::string uri = device + name;
    if (client("lpadmin -p " + name + " -E -v " + uri + " -P " + PrivateCups::kPdfPpd + " " + extra,
               &out) != 0) {
        why = "lpadmin could not add " + name + ": " + out;
        return "";
    }
    return name;
}

std::string PrivateCups::add_pdf_queue(const std::string &tag, const std::string &extra,
                                       std::string &why) {
    // Must be formed exactly as in add_queue: the device becomes cups-pdf:/hx_a_123 and its
    // settings file cups-pdf-hx_a_123.conf, and the two have to match.
    const std::string name = "hx_" + tag + "_" + std::to_string(getpid());
    // The PDF printer's own settings for this device: its files go to the
    // queue's folder, each named after its job.
    const std::string settings = std::string(kPdfSettingsDir) + "/cups-pdf-" + name + ".conf";
    fs::create_directories(pdf_dir(name));
    write_file(settings, "Out " + pdf_dir(name) + "\nAnonDirName " + pdf_dir(name) + "\nSpool " +
                             root_ + "/pdf-spool\nLog " + root_ + "/log\nLabel 1\n");
    // Noted before the queue is added, so the file is removed even when lpadmin fails.
    written_.push_back(settings);
    return add_queue(tag, "cups-pdf:/", extra, why);
}

std::string PrivateCups::add_failing_queue(const std::string &tag, const std::string &extra,
                                           std::string &why) {
    return add_queue(tag, "hoardix-fail:/", extra, why);
}

std::string PrivateCups::pdf_dir(const std::string &queue) const {
    return root_ + "/pdf/" + queue;
}

std::vector<std::string> PrivateCups::pdfs(const std::string &queue) const {
    // Each file is named "job_N-TITLE.pdf".
    std::vector<std::pair<long, std::string>> found;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(pdf_dir(queue), ec)) {
        const std::string name = e.path().filename().string();
        // strtol starts after "job_" and stops at the dash. Sorting by number puts job_9 before
        // job_10, which sorting by name would not.
        if (e.path().extension() == ".pdf" && name.rfind("job_", 0) == 0)
            found.emplace_back(std::strtol(name.c_str() + 4, nullptr, 10), e.path().string());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (const auto &f : found)
        paths.push_back(f.second);
    return paths;
}

bool PrivateCups::wait_until_idle(const std::string &queue) const {
    return wait_for(
        [&] {
            std::string out;
            // Error text is captured together with the output, so a message from lpstat also
            // counts as not idle yet.
            return client("lpstat -W not-completed -o " + queue, &out) == 0 && out.empty();
        },
        60);
}

} // namespace th

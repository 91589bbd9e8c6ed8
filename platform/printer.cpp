// The printer port: a file or device, a command, or a CUPS destination.
#include "platform/printer.h"

#include "platform/cups_runtime.h"
#include "platform/internal.h"
#include "platform/print_text.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long a command or device may take no byte before the job is given up.
constexpr int kStallMs = 1500;
// How long a command may run on after its input was closed before the
// program stops waiting for its status and lets it go on alone.
constexpr int kCommandEndMs = 1500;
// Bytes gathered before they go to a file, device or command: one system
// call for each few bytes of a long job would cost more than the job.
constexpr std::size_t kBufferSize = 64 * 1024;

int ms_since(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

void pause_ms(int ms) {
    poll(nullptr, 0, ms);
}

enum class Route { closed, descriptor, cups };
Route route = Route::closed;

// What the port holds beyond plain values, made on first use: code that runs
// while the program's globals are being made may already print.
struct Held {
    std::string job_title;
    // Bytes for a file, device or command, not sent yet.
    std::vector<char> pending;
    // Commands that ran on after their job; reaped once they end.
    std::vector<pid_t> lingering;
    // A CUPS job as UTF-8 text, sent whole when it ends.
    plat::PrintText cups_text;
};
Held &held() {
    static Held h;
    return h;
}
// A failure seen during the job: it is told when the job ends.
bool job_failed = false;

// ---- A file, a device or a command ------------------------------------------

int out_fd = -1;
pid_t command_pid = -1;
// The command or device stopped taking bytes.
bool stalled = false;
// The command closed its input before the end: the job did not all go.
bool broken = false;

void reap_lingering() {
    std::vector<pid_t> still;
    for (const pid_t pid : held().lingering) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == 0)
            still.push_back(pid);
    }
    held().lingering.swap(still);
}

// Sends bytes, waiting while a pipe or device is full, but never longer than
// the stall bound without progress.
bool send_to_descriptor(const char *bytes, std::size_t count) {
    auto progress = Clock::now();
    while (count > 0) {
        const ssize_t n = write(out_fd, bytes, count);
        if (n > 0) {
            bytes += n;
            count -= static_cast<std::size_t>(n);
            progress = Clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EPIPE) {
            broken = true;
            job_failed = true;
            return false;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int left = kStallMs - ms_since(progress);
            if (left <= 0) {
                stalled = true;
                job_failed = true;
                return false;
            }
            // Woken by room in the pipe, by the reader's end, or by the bound.
            pollfd pfd{out_fd, POLLOUT, 0};
            poll(&pfd, 1, left);
            continue;
        }
        // A full disk, a device error.
        job_failed = true;
        return false;
    }
    return true;
}

bool descriptor_usable() {
    return !job_failed && !broken && !stalled;
}

bool flush_pending() {
    std::vector<char> &pending = held().pending;
    const bool ok = pending.empty() ||
                    (descriptor_usable() && send_to_descriptor(pending.data(), pending.size()));
    pending.clear();
    return ok;
}

bool open_file(const std::string &name) {
    std::filesystem::path path(name);
    if (path.is_relative())
        path = std::filesystem::path(plat::settings().start_dir) / path;
    // Not blocking: opening a FIFO then fails or succeeds at once instead of
    // waiting for a reader, and a device that is not ready makes a write
    // wait only within the stall bound.
    const int fd =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
        close(fd);
        return false;
    }
    out_fd = fd;
    command_pid = -1;
    return true;
}

bool open_command(const std::string &command) {
    if (command.empty())
        return false;
    // A command that ends early must not take the program down with it:
    // writes then just fail.
    std::signal(SIGPIPE, SIG_IGN);
    std::fflush(nullptr);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    // The command reads the pipe, runs in the program directory (wherever
    // the current drive and directory are), sees none of the program's other
    // files and gets the usual end on a broken pipe of its own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, plat::settings().start_dir.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::string shell = "sh", flag = "-c", text = command;
    char *argv[] = {shell.data(), flag.data(), text.data(), nullptr};
    pid_t pid = -1;
    const int started = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (started != 0) {
        close(fds[1]);
        return false;
    }
    fcntl(fds[1], F_SETFL, O_NONBLOCK);
    out_fd = fds[1];
    command_pid = pid;
    return true;
}

// Bytes written to the command's pipe and not read yet; 0 when that cannot
// be told.
int unread_bytes() {
    int n = 0;
    return ioctl(out_fd, FIONREAD, &n) == 0 ? n : 0;
}

// Waits until the command has read the last bytes of the job out of its
// pipe: a command may end with status 0 without reading them (true, head)
// or close its input and run on. It is given up when it reads nothing
// within the stall bound.
void wait_until_read() {
    auto progress = Clock::now();
    int pause = 1;
    for (int left = unread_bytes(); left > 0;) {
        // The reading end of the pipe has gone with bytes still in it.
        pollfd pfd{out_fd, 0, 0};
        if (poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLERR) != 0) {
            broken = true;
            job_failed = true;
            return;
        }
        if (ms_since(progress) >= kStallMs) {
            stalled = true;
            job_failed = true;
            return;
        }
        pause_ms(pause);
        const int now = unread_bytes();
        if (now < left) {
            progress = Clock::now();
            pause = 1;
        } else {
            pause = std::min(pause * 2, 20);
        }
        left = now;
    }
}

// Waits for the command's status within the bound; a command still running
// then goes on alone (it may be a viewer or a spooler at work), and only a
// failure seen is told.
void finish_command() {
    const pid_t pid = command_pid;
    command_pid = -1;
    // A job that failed already is not waited for.
    const int bound = job_failed ? 0 : kCommandEndMs;
    const auto start = Clock::now();
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                job_failed = true;
            return;
        }
        if (r < 0 && errno != EINTR)
            return;
        if (ms_since(start) >= bound) {
            held().lingering.push_back(pid);
            return;
        }
        pause_ms(5);
    }
}

bool close_descriptor() {
    flush_pending();
    // A command has taken the job only when it has read all of it.
    if (command_pid > 0 && descriptor_usable())
        wait_until_read();
    // A file's last bytes can still fail here (a full network disk).
    if (close(out_fd) != 0 && command_pid < 0 && errno != EINTR)
        job_failed = true;
    out_fd = -1;
    if (command_pid > 0)
        finish_command();
    return !job_failed;
}

// ---- A CUPS destination ---------------------------------------------------------
//
// The queue is asked for by name, one request at a time, on a connection
// whose every silence is bounded: the library's own look-ups of destinations
// retry and search the network, and wait minutes for a server that does not
// answer. A bound on silence is not enough: a server that answers a byte
// every half second never falls silent for long. So each exchange with the
// server (the check before a job, sending the job, watching it) runs on a
// thread of its own, and the program waits for it no longer than the
// exchange bound. An exchange not done by then is given up: its connection is
// cut, which ends the library's waits, and the thread ends alone.

// The time to connect, the longest silence in an answer, and the longest an
// exchange may take as a whole.
constexpr int kCupsConnectMs = 2000;
constexpr double kCupsAnswerSeconds = 2.0;
constexpr int kExchangeMs = 5000;
// How long a sent job is watched for CUPS's verdict.
constexpr int kJobWatchMs = 2500;
// The longest queue name taken.
constexpr std::size_t kQueueNameMax = 255;

// A connection to the server and the job it carries. Whichever thread runs
// an exchange owns the rest; the lock guards the members below it.
struct CupsSession {
    const plat::CupsLibrary *lib = nullptr;
    http_t *http = nullptr;
    // The queue asked for (empty: the default one), then the queue's name.
    std::string queue;
    std::string title;
    // The job as UTF-8 text.
    std::string text;
    int job_id = 0;

    std::mutex lock;
    std::condition_variable ended;
    bool running = false;
    bool result = false;
    // The waiting thread gave up the exchange.
    bool given_up = false;
    // A descriptor of the connection's socket of the session's own, through
    // which the waiting thread cuts it: the library's own may be closed and
    // its number used again meanwhile.
    int cut = -1;

    CupsSession() = default;
    CupsSession(const CupsSession &) = delete;
    CupsSession &operator=(const CupsSession &) = delete;
    ~CupsSession() {
        if (http != nullptr)
            lib->httpClose(http);
        if (cut >= 0)
            close(cut);
    }
};

// True while the waiting thread still wants the exchange; keeps the session's
// descriptor on the library's current socket (it makes a new one when the
// server closes a connection between requests).
bool still_wanted(CupsSession &s) {
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.given_up)
        return false;
    const int fd = s.http != nullptr ? s.lib->httpGetFd(s.http) : -1;
    if (fd < 0)
        return true;
    struct stat now {};
    struct stat kept {};
    if (s.cut >= 0 && fstat(fd, &now) == 0 && fstat(s.cut, &kept) == 0 &&
        now.st_ino == kept.st_ino && now.st_dev == kept.st_dev)
        return true;
    if (s.cut >= 0)
        close(s.cut);
    s.cut = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    return true;
}

using Exchange = bool (*)(CupsSession &);

// Runs the exchange on a thread of its own and waits for it within the
// bound; false when it failed or was given up (the session is then no longer
// the caller's to use).
bool run_exchange(const std::shared_ptr<CupsSession> &session, Exchange exchange) {
    CupsSession &s = *session;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.running = true;
        s.result = false;
    }
    try {
        std::thread([session, exchange] {
            const bool ok = exchange(*session);
            std::lock_guard<std::mutex> hold(session->lock);
            session->result = ok;
            session->running = false;
            session->ended.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        // No thread to be had.
        s.running = false;
        return false;
    }
    std::unique_lock<std::mutex> hold(s.lock);
    if (s.ended.wait_for(hold, std::chrono::milliseconds(kExchangeMs), [&] { return !s.running; }))
        return s.result;
    s.given_up = true;
    if (s.cut >= 0)
        shutdown(s.cut, SHUT_RDWR);
    return false;
}

// The session of the job under way; null while nothing is open.
std::shared_ptr<CupsSession> &cups_session() {
    static std::shared_ptr<CupsSession> session;
    return session;
}

// The answer to every long silence: give up.
int give_up(http_t *, void *) {
    return 0;
}

void drop_cups() {
    cups_session().reset();
    held().cups_text.clear();
}

// Sends a request about the queue or a job (the uri names it) asking for
// one attribute; the answer, or null when there is none.
ipp_t *ask(CupsSession &s, ipp_op_t operation, const char *uri_name, const char *uri,
           const char *attribute) {
    if (!still_wanted(s))
        return nullptr;
    const plat::CupsLibrary *cups = s.lib;
    ipp_t *request = cups->ippNewRequest(operation);
    cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uri_name, nullptr, uri);
    cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                       attribute);
    // The request is freed by the call.
    ipp_t *response = cups->cupsDoRequest(s.http, request, "/");
    if (response != nullptr && cups->ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
        cups->ippDelete(response);
        return nullptr;
    }
    return response;
}

// An attribute of the queue: a boolean as 0 or 1, an enum as its value; -1
// when the queue is not there or the server does not tell.
int queue_attribute(CupsSession &s, const char *name, ipp_tag_t tag) {
    const std::string uri = "ipp://localhost/printers/" + s.queue;
    ipp_t *response = ask(s, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", uri.c_str(), name);
    if (response == nullptr)
        return -1;
    int value = -1;
    if (ipp_attribute_t *a = s.lib->ippFindAttribute(response, name, tag))
        value = tag == IPP_TAG_BOOLEAN ? s.lib->ippGetBoolean(a, 0) : s.lib->ippGetInteger(a, 0);
    s.lib->ippDelete(response);
    return value;
}

// The job's state (IPP_JSTATE_*), or 0 when the server does not tell.
int job_state(CupsSession &s) {
    char uri[64];
    std::snprintf(uri, sizeof uri, "ipp://localhost/jobs/%d", s.job_id);
    ipp_t *response = ask(s, IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", uri, "job-state");
    if (response == nullptr)
        return 0;
    int state = 0;
    if (ipp_attribute_t *a = s.lib->ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        state = s.lib->ippGetInteger(a, 0);
    s.lib->ippDelete(response);
    return state;
}

int printer_state(CupsSession &s) {
    return queue_attribute(s, "printer-state", IPP_TAG_ENUM);
}

// Connects and finds the queue named, or the default one (LPDEST, PRINTER,
// or the server's); false when there is none or it takes no jobs.
bool check_queue(CupsSession &s) {
    const plat::CupsLibrary *cups = s.lib;
    s.http = cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr, AF_UNSPEC,
                                cups->cupsEncryption(), 1, kCupsConnectMs, nullptr);
    if (s.http == nullptr || !still_wanted(s))
        return false;
    cups->httpSetTimeout(s.http, kCupsAnswerSeconds, give_up, nullptr);
    const char *name = !s.queue.empty() ? s.queue.c_str() : cups->cupsGetDefault2(s.http);
    // "QUEUE/INSTANCE" names a set of the user's own options for a queue;
    // the job goes to the queue.
    const std::size_t length = name != nullptr ? std::strcspn(name, "/") : 0;
    if (length == 0 || length > kQueueNameMax)
        return false;
    s.queue.assign(name, length);
    return queue_attribute(s, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN) == 1;
}

// Sends the job as one text document; false when CUPS refused or lost it.
bool send_job(CupsSession &s) {
    const plat::CupsLibrary *cups = s.lib;
    if (!still_wanted(s))
        return false;
    cups_option_t *options = nullptr;
    const int count = cups->cupsParseOptions(printer_text_options(), 0, &options);
    s.job_id = cups->cupsCreateJob(s.http, s.queue.c_str(), s.title.c_str(), count, options);
    cups->cupsFreeOptions(count, options);
    if (s.job_id <= 0 || !still_wanted(s))
        return false;
    bool ok = cups->cupsStartDocument(s.http, s.queue.c_str(), s.job_id, s.title.c_str(),
                                      CUPS_FORMAT_TEXT, 1) == HTTP_STATUS_CONTINUE;
    if (ok) {
        constexpr std::size_t kChunk = 64 * 1024;
        for (std::size_t at = 0; ok && at < s.text.size(); at += kChunk) {
            const std::size_t n = std::min(kChunk, s.text.size() - at);
            ok = still_wanted(s) &&
                 cups->cupsWriteRequestData(s.http, s.text.data() + at, n) == HTTP_STATUS_CONTINUE;
        }
        // Finished even after a failed write, which ends the request.
        ok = cups->cupsFinishDocument(s.http, s.queue.c_str()) <= IPP_STATUS_OK_CONFLICTING && ok;
    }
    return ok;
}

// Watches the job for a while: false when CUPS gave it up or held it (the
// job asks for no hold: a held job is one whose device failed and that waits
// for someone), when it waits behind a printer that stopped (a filter or the
// device failed), or when it waits at an idle printer, which starts every
// job it can take at once (one it cannot take is waiting for a missing
// filter).
bool watch_job(CupsSession &s) {
    const auto start = Clock::now();
    int state = 0;
    for (;;) {
        state = job_state(s);
        if (state == IPP_JSTATE_COMPLETED)
            return true;
        if (state == IPP_JSTATE_HELD || state == IPP_JSTATE_CANCELED ||
            state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_STOPPED)
            return false;
        // The server took the job but no longer answers (or the exchange was
        // given up): nothing seen.
        if (state == 0)
            return true;
        if (ms_since(start) >= kJobWatchMs)
            break;
        pause_ms(100);
    }
    // Still waiting or printing, which is fine unless the printer stopped.
    const int printer = printer_state(s);
    if (printer == IPP_PSTATE_STOPPED)
        return false;
    if (state != IPP_JSTATE_PENDING || printer != IPP_PSTATE_IDLE)
        return true;
    // Asked once more, in case the printer had only just finished another.
    pause_ms(300);
    return job_state(s) != IPP_JSTATE_PENDING || printer_state(s) != IPP_PSTATE_IDLE;
}

// Opens the queue named, or the default one; false when there is none, it
// takes no jobs or the server does not tell in time.
bool open_cups(const char *queue) {
    const plat::CupsLibrary *cups = plat::cups_library();
    if (cups == nullptr)
        return false;
    // A connection that the server or the bound cuts must not take the
    // program down with it: writes then just fail.
    std::signal(SIGPIPE, SIG_IGN);
    auto session = std::make_shared<CupsSession>();
    session->lib = cups;
    session->queue = queue != nullptr ? queue : "";
    if (!run_exchange(session, check_queue))
        return false;
    cups_session() = std::move(session);
    held().cups_text.clear();
    return true;
}

// Sends the job and watches it, each within the bound.
bool send_cups_job() {
    const std::shared_ptr<CupsSession> session = cups_session();
    if (!session)
        return false;
    const std::string &named = held().job_title;
    session->title = named.empty() ? plat::settings().title : named;
    session->text = held().cups_text.take();
    return run_exchange(session, send_job) && run_exchange(session, watch_job);
}

} // namespace

void printer_job_title(const char *title) {
    held().job_title = title != nullptr ? title : "";
}

bool printer_ready() {
    plat::ensure_init();
    if (route != Route::closed)
        return true;
    reap_lingering();
    job_failed = false;
    stalled = false;
    broken = false;
    held().pending.clear();
    const plat::Settings &s = plat::settings();
    const char *const cups_prefix = "cups:";
    if (!s.printer_set || s.printer.rfind(cups_prefix, 0) == 0) {
        const char *queue = s.printer_set ? s.printer.c_str() + std::strlen(cups_prefix) : nullptr;
        if (!open_cups(queue))
            return false;
        route = Route::cups;
        return true;
    }
    const bool opened =
        s.printer[0] == '|' ? open_command(s.printer.substr(1)) : open_file(s.printer);
    if (!opened)
        return false;
    held().pending.reserve(kBufferSize);
    route = Route::descriptor;
    return true;
}

bool printer_write(const void *bytes, std::size_t count) {
    if (route == Route::closed)
        return false;
    if (count == 0)
        return true;
    if (bytes == nullptr)
        return false;
    if (route == Route::cups) {
        held().cups_text.add(static_cast<const unsigned char *>(bytes), count);
        return true;
    }
    if (!descriptor_usable())
        return false;
    const char *p = static_cast<const char *>(bytes);
    std::vector<char> &pending = held().pending;
    if (pending.size() + count > kBufferSize && !flush_pending())
        return false;
    if (count >= kBufferSize)
        return send_to_descriptor(p, count);
    pending.insert(pending.end(), p, p + count);
    return true;
}

bool printer_close() {
    bool ok = true;
    if (route == Route::descriptor) {
        ok = close_descriptor();
    } else if (route == Route::cups) {
        ok = send_cups_job();
        drop_cups();
    }
    route = Route::closed;
    return ok;
}

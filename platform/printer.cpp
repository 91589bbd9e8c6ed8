// The printer port: a file or device, a command, or a CUPS destination.
#include "platform/printer.h"

#include "platform/cups_runtime.h"
#include "platform/internal.h"
#include "platform/print_text.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// How long a command or device may take no byte before the job is given up.
constexpr int kStallMs = 1500;
// How long a command may run on after its input was closed before the
// program stops waiting for its status and lets it go on alone.
constexpr int kCommandEndMs = 1500;
// A CUPS server: the time to connect, and the longest silence in an answer.
constexpr int kCupsConnectMs = 2000;
constexpr double kCupsAnswerSeconds = 2.0;
// How long a sent job is watched for CUPS's verdict.
constexpr int kJobWatchMs = 2500;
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
// The command closed its input before the end: its status decides.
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

// Waits for the command's status within the bound; a command still running
// then goes on alone (it may be a viewer or a spooler at work), and only a
// failure seen is told.
void finish_command() {
    const pid_t pid = command_pid;
    command_pid = -1;
    // A command that stopped taking bytes has failed already.
    const int bound = stalled ? 0 : kCommandEndMs;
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
// whose every wait is bounded: the library's own look-ups of destinations
// retry and search the network, and wait minutes for a server that does not
// answer.

const plat::CupsLibrary *cups = nullptr;
http_t *cups_http = nullptr;
// The queue's name; empty while nothing is open.
char cups_queue[256] = "";

// The answer to every long wait: give up.
int give_up(http_t *, void *) {
    return 0;
}

void drop_cups() {
    if (cups_http != nullptr)
        cups->httpClose(cups_http);
    cups_http = nullptr;
    cups_queue[0] = '\0';
    held().cups_text.clear();
}

// Sends a request about the queue or a job (the uri names it) asking for
// one attribute; the answer, or null when there is none.
ipp_t *ask(ipp_op_t operation, const char *uri_name, const char *uri, const char *attribute) {
    ipp_t *request = cups->ippNewRequest(operation);
    cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uri_name, nullptr, uri);
    cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                       attribute);
    // The request is freed by the call.
    ipp_t *response = cups->cupsDoRequest(cups_http, request, "/");
    if (response != nullptr && cups->ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
        cups->ippDelete(response);
        return nullptr;
    }
    return response;
}

std::string queue_uri() {
    return std::string("ipp://localhost/printers/") + cups_queue;
}

// An attribute of the queue: a boolean as 0 or 1, an enum as its value; -1
// when the queue is not there or the server does not tell.
int queue_attribute(const char *name, ipp_tag_t tag) {
    ipp_t *response = ask(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", queue_uri().c_str(), name);
    if (response == nullptr)
        return -1;
    int value = -1;
    if (ipp_attribute_t *a = cups->ippFindAttribute(response, name, tag))
        value = tag == IPP_TAG_BOOLEAN ? cups->ippGetBoolean(a, 0) : cups->ippGetInteger(a, 0);
    cups->ippDelete(response);
    return value;
}

// The job's state (IPP_JSTATE_*), or 0 when the server does not tell.
int job_state(int job_id) {
    char uri[64];
    std::snprintf(uri, sizeof uri, "ipp://localhost/jobs/%d", job_id);
    ipp_t *response = ask(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", uri, "job-state");
    if (response == nullptr)
        return 0;
    int state = 0;
    if (ipp_attribute_t *a = cups->ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        state = cups->ippGetInteger(a, 0);
    cups->ippDelete(response);
    return state;
}

int printer_state() {
    return queue_attribute("printer-state", IPP_TAG_ENUM);
}

// Watches the job for a while: false when CUPS gave it up or held it (the
// job asks for no hold: a held job is one whose device failed and that waits
// for someone), when it waits behind a printer that stopped (a filter or the
// device failed), or when it waits at an idle printer, which starts every
// job it can take at once (one it cannot take is waiting for a missing
// filter).
bool job_went_well(int job_id) {
    const auto start = Clock::now();
    int state = 0;
    for (;;) {
        state = job_state(job_id);
        if (state == IPP_JSTATE_COMPLETED)
            return true;
        if (state == IPP_JSTATE_HELD || state == IPP_JSTATE_CANCELED ||
            state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_STOPPED)
            return false;
        // The server took the job but no longer answers: nothing seen.
        if (state == 0)
            return true;
        if (ms_since(start) >= kJobWatchMs)
            break;
        pause_ms(100);
    }
    // Still waiting or printing, which is fine unless the printer stopped.
    const int printer = printer_state();
    if (printer == IPP_PSTATE_STOPPED)
        return false;
    if (state != IPP_JSTATE_PENDING || printer != IPP_PSTATE_IDLE)
        return true;
    // Asked once more, in case the printer had only just finished another.
    pause_ms(300);
    return job_state(job_id) != IPP_JSTATE_PENDING || printer_state() != IPP_PSTATE_IDLE;
}

// Opens the queue named, or the default one (LPDEST, PRINTER, or the
// server's); false when there is none or it takes no jobs.
bool open_cups(const char *queue) {
    cups = plat::cups_library();
    if (cups == nullptr)
        return false;
    http_t *http = cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr, AF_UNSPEC,
                                      cups->cupsEncryption(), 1, kCupsConnectMs, nullptr);
    if (http == nullptr)
        return false;
    cups->httpSetTimeout(http, kCupsAnswerSeconds, give_up, nullptr);
    cups_http = http;
    const char *name = queue != nullptr && *queue != '\0' ? queue : cups->cupsGetDefault2(http);
    // "QUEUE/INSTANCE" names a set of the user's own options for a queue;
    // the job goes to the queue.
    const std::size_t length = name != nullptr ? std::strcspn(name, "/") : 0;
    if (length == 0 || length >= sizeof cups_queue) {
        drop_cups();
        return false;
    }
    std::memcpy(cups_queue, name, length);
    cups_queue[length] = '\0';
    if (queue_attribute("printer-is-accepting-jobs", IPP_TAG_BOOLEAN) != 1) {
        drop_cups();
        return false;
    }
    held().cups_text.clear();
    return true;
}

// Sends the job as one text document; false when CUPS refused or lost it.
bool send_cups_job() {
    const std::string &named = held().job_title;
    const char *title = named.empty() ? plat::settings().title.c_str() : named.c_str();
    cups_option_t *options = nullptr;
    const int count = cups->cupsParseOptions(printer_text_options(), 0, &options);
    const int job_id = cups->cupsCreateJob(cups_http, cups_queue, title, count, options);
    cups->cupsFreeOptions(count, options);
    if (job_id <= 0)
        return false;
    bool ok = cups->cupsStartDocument(cups_http, cups_queue, job_id, title, CUPS_FORMAT_TEXT, 1) ==
              HTTP_STATUS_CONTINUE;
    if (ok) {
        constexpr std::size_t kChunk = 64 * 1024;
        const std::string &text = held().cups_text.text();
        for (std::size_t at = 0; ok && at < text.size(); at += kChunk) {
            const std::size_t n = std::min(kChunk, text.size() - at);
            ok = cups->cupsWriteRequestData(cups_http, text.data() + at, n) == HTTP_STATUS_CONTINUE;
        }
        // Finished even after a failed write, which ends the request.
        ok = cups->cupsFinishDocument(cups_http, cups_queue) <= IPP_STATUS_OK_CONFLICTING && ok;
    }
    return ok && job_went_well(job_id);
}

} // namespace

void printer_job_title(const char *title) {
    held().job_title = title != nullptr ? title : "";
}

const char *printer_text_options() {
    return "cpi=12 lpi=7 page-left=36 page-right=36 page-top=36 page-bottom=36";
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

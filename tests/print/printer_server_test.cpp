// A printer server that trickles: hoardix prints to a CUPS server of the
// test's own on 127.0.0.1 that answers every request of a job at once but
// one, whose answer comes a byte every half second without end. The program
// must come back from every exchange (the check before the job, sending the
// job, watching it), tell "Printer Problem -- Please Repair." and go on with
// the script to its Quit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "print_support.h"
#include "support/harness.h"

namespace {

// The operations of the requests a job makes.
constexpr int kGetPrinterAttributes = 0x000B;
constexpr int kCreateJob = 0x0005;
constexpr int kSendDocument = 0x0006;
constexpr int kGetJobAttributes = 0x0009;
constexpr int kGetDefault = 0x4001;

std::string be16(std::size_t v) {
    return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}
std::string be32(std::uint32_t v) {
    return be16(v >> 16) + be16(v & 0xFFFF);
}
// One attribute of an answer: its value tag, name and value.
std::string attribute(int tag, const std::string &name, const std::string &value) {
    return std::string(1, static_cast<char>(tag)) + be16(name.size()) + name + be16(value.size()) +
           value;
}

// The queue the server has, and its one job.
const std::string kQueue = "Office";
constexpr std::uint32_t kJobId = 7;

// The answer to a request: its status line and fields, then the IPP body's
// start (version, status, the request's number, the operation group).
std::string ipp_start(std::uint32_t request_id) {
    return std::string("\x02\x00\x00\x00", 4) + be32(request_id) + "\x01" +
           attribute(0x47, "attributes-charset", "utf-8") +
           attribute(0x48, "attributes-natural-language", "en");
}

// A good answer to the operation: the queue exists, is idle and takes jobs;
// the job is taken and, asked about, has been printed.
std::string ipp_answer(int operation, std::uint32_t request_id) {
    std::string body = ipp_start(request_id);
    const std::string uri = "ipp://localhost/printers/" + kQueue;
    switch (operation) {
    case kGetDefault:
    case kGetPrinterAttributes:
        body += "\x04" + attribute(0x42, "printer-name", kQueue) +
                attribute(0x45, "printer-uri-supported", uri) +
                attribute(0x22, "printer-is-accepting-jobs", "\x01") +
                attribute(0x23, "printer-state", be32(3)) +
                attribute(0x21, "printer-type", be32(0)) +
                attribute(0x49, "document-format-supported", "text/plain");
        break;
    case kCreateJob:
    case kSendDocument:
    case kGetJobAttributes:
        body += "\x02" + attribute(0x21, "job-id", be32(kJobId)) +
                attribute(0x45, "job-uri", "ipp://localhost/jobs/" + std::to_string(kJobId)) +
                attribute(0x23, "job-state", be32(operation == kGetJobAttributes ? 9 : 3));
        break;
    default:
        break;
    }
    return body + "\x03";
}

std::string http_head(std::size_t length) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
           std::to_string(length) + "\r\n\r\n";
}

// The server: one connection at a time, its requests in turn. The answer to
// the trickled operation promises a long body and sends it a byte every
// half second, attribute after attribute, until the client goes.
class TricklingServer {
  public:
    explicit TricklingServer(int trickled) : trickled_(trickled) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr *>(&a), &size) != 0 ||
            pipe2(stop_, O_CLOEXEC) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TricklingServer() {
        if (thread_.joinable()) {
            (void)!write(stop_[1], "x", 1);
            thread_.join();
        }
        for (int fd : {listener_, stop_[0], stop_[1]})
            if (fd >= 0)
                close(fd);
    }
    TricklingServer(const TricklingServer &) = delete;
    TricklingServer &operator=(const TricklingServer &) = delete;

    bool listening() const { return port_ != 0; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // The operations asked for, in order.
    std::vector<int> operations() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return operations_;
    }
    // Whether an answer was trickled and its client went before its end.
    bool trickled_to_the_end_of_the_client() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return client_left_a_trickle_;
    }

  private:
    // Waits until fd is readable or the test ends, at most ms (-1: no bound);
    // false when the test ends.
    bool wait_readable(int fd, int ms, bool &readable) {
        pollfd p[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        readable = false;
        if (poll(p, 2, ms) < 0)
            return true;
        if (p[1].revents != 0)
            return false;
        readable = p[0].revents != 0;
        return true;
    }

    void serve() {
        for (;;) {
            bool readable = false;
            if (!wait_readable(listener_, -1, readable))
                return;
            if (!readable)
                continue;
            const int c = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                continue;
            const bool go_on = serve_connection(c);
            close(c);
            if (!go_on)
                return;
        }
    }

    // Reads more of the connection into in; false when it has ended or the
    // test ends.
    bool read_more(int c, std::string &in, bool &stopping) {
        bool readable = false;
        if (!wait_readable(c, -1, readable)) {
            stopping = true;
            return false;
        }
        char chunk[65536];
        const ssize_t n = recv(c, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        in.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    // The next request of the connection: its head's fields and its body
    // (sent at a length given or in chunks); false when the client went.
    bool read_request(int c, std::string &in, std::string &body, bool &stopping) {
        std::size_t end;
        while ((end = in.find("\r\n\r\n")) == std::string::npos)
            if (!read_more(c, in, stopping))
                return false;
        std::string head = in.substr(0, end + 2);
        in.erase(0, end + 4);
        for (char &ch : head)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (head.find("\r\nexpect: 100-continue") != std::string::npos) {
            const std::string go = "HTTP/1.1 100 Continue\r\n\r\n";
            send(c, go.data(), go.size(), MSG_NOSIGNAL);
        }
        body.clear();
        const auto length_at = head.find("\r\ncontent-length:");
        if (length_at != std::string::npos) {
            const std::size_t length = std::strtoul(head.c_str() + length_at + 17, nullptr, 10);
            while (in.size() < length)
                if (!read_more(c, in, stopping))
                    return false;
            body = in.substr(0, length);
            in.erase(0, length);
            return true;
        }
        if (head.find("\r\ntransfer-encoding: chunked") == std::string::npos)
            return true;
        for (;;) {
            std::size_t line;
            while ((line = in.find("\r\n")) == std::string::npos)
                if (!read_more(c, in, stopping))
                    return false;
            const std::size_t size = std::strtoul(in.c_str(), nullptr, 16);
            while (in.size() < line + 2 + size + 2)
                if (!read_more(c, in, stopping))
                    return false;
            body += in.substr(line + 2, size);
            in.erase(0, line + 2 + size + 2);
            if (size == 0)
                return true;
        }
    }

    // Serves the connection's requests; false when the test ends.
    bool serve_connection(int c) {
        std::string in, body;
        bool stopping = false;
        while (read_request(c, in, body, stopping)) {
            const int operation = body.size() >= 8 ? (static_cast<unsigned char>(body[2]) << 8) |
                                                         static_cast<unsigned char>(body[3])
                                                   : -1;
            std::uint32_t request_id = 0;
            for (std::size_t i = 4; i < 8 && i < body.size(); ++i)
                request_id = (request_id << 8) | static_cast<unsigned char>(body[i]);
            {
                std::lock_guard<std::mutex> hold(mutex_);
                operations_.push_back(operation);
            }
            if (operation == trickled_)
                return trickle(c, request_id);
            const std::string answer = ipp_answer(operation, request_id);
            const std::string whole = http_head(answer.size()) + answer;
            if (send(c, whole.data(), whole.size(), MSG_NOSIGNAL) < 0)
                return true;
        }
        return !stopping;
    }

    // A long answer, a byte every half second, until the client goes.
    bool trickle(int c, std::uint32_t request_id) {
        const std::string head = http_head(100000000) + ipp_start(request_id);
        if (send(c, head.data(), head.size(), MSG_NOSIGNAL) < 0)
            return true;
        const std::string more = attribute(0x44, "x", "y");
        for (std::size_t i = 0;; ++i) {
            bool readable = false;
            if (!wait_readable(c, 500, readable))
                return false;
            char ignored[4096];
            const bool gone = readable && recv(c, ignored, sizeof ignored, MSG_DONTWAIT) <= 0;
            if (gone || send(c, &more[i % more.size()], 1, MSG_NOSIGNAL) < 0) {
                std::lock_guard<std::mutex> hold(mutex_);
                client_left_a_trickle_ = true;
                return true;
            }
        }
    }

    int trickled_;
    int listener_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<int> operations_;
    bool client_left_a_trickle_ = false;
};

struct Case {
    const char *why;
    // The operation whose answer trickles; 0: none.
    int trickled;
    // HOARDIX_PRINTER; empty: the server's default queue.
    std::string printer;
    bool told;
};

// The case's name where a case fails.
void PrintTo(const Case &c, std::ostream *out) {
    *out << c.why;
}

class TricklingPrinterServer : public ::testing::TestWithParam<Case> {};

TEST_P(TricklingPrinterServer, TheProgramComesBackAndTellsTheProblem) {
    const Case &c = GetParam();
    TricklingServer server(c.trickled);
    ASSERT_TRUE(server.listening());
    const std::string dir = th::scratch_dir();
    th::copy_fixture("print", dir);
    const th::RunResult r = th::run_headless(th::hoardix_bin(), dir,
                                             pt::with_snapshots_beside(pt::kPrintAllThenQuit, dir),
                                             {{"HOARDIX_PRINTER", c.printer},
                                              {"CUPS_SERVER", server.address()},
                                              {"LPDEST", ""},
                                              {"PRINTER", ""},
                                              // No default queue of the user's own options.
                                              {"HOME", dir}});
    // The script went on after the job to its Quit.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pt::printer_message_shown(pt::snapshot(dir, "after.png")), c.told);
    const std::vector<int> asked = server.operations();
    if (c.trickled != 0) {
        EXPECT_NE(std::find(asked.begin(), asked.end(), c.trickled), asked.end())
            << "the request that trickles was never made";
        EXPECT_TRUE(server.trickled_to_the_end_of_the_client());
    } else {
        EXPECT_NE(std::find(asked.begin(), asked.end(), kSendDocument), asked.end());
    }
}

const std::string kNamed = "cups:" + kQueue;

INSTANTIATE_TEST_SUITE_P(EachExchange, TricklingPrinterServer,
                         ::testing::Values(
                             // The server answers at once: the job goes through.
                             Case{"answered at once", 0, kNamed, false},
                             Case{"the default queue answered at once", 0, "", false},
                             // The check before the job.
                             Case{"the default queue's name", kGetDefault, "", true},
                             Case{"the queue check", kGetPrinterAttributes, kNamed, true},
                             // The job.
                             Case{"creating the job", kCreateJob, kNamed, true},
                             Case{"sending the document", kSendDocument, kNamed, true},
                             Case{"watching the job", kGetJobAttributes, kNamed, true}),
                         [](const ::testing::TestParamInfo<Case> &param) {
                             std::string name;
                             for (const char *p = param.param.why; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

} // namespace

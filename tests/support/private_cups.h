// A CUPS scheduler of the test's own: its configuration, spool, socket and
// port live in a fresh directory, so it never needs, sees or changes the
// machine's own printing. Its queues print to PDF files (the PDF printer's
// backend), or to a device that always fails.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace th {

// Runs a shell command; its exit status (-1 when it did not end normally),
// its standard output and error in out.
int run_shell(const std::string &command, std::string *out = nullptr);

class PrivateCups {
  public:
    PrivateCups() = default;
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;
    // Stops the scheduler (by its own process id) and removes what it made.
    ~PrivateCups();

    // Starts the scheduler; false with the reason where it cannot start here:
    // not root (the PDF printer's backend runs only as root), CUPS or the PDF
    // printer not installed, or a scheduler that never answers.
    bool start(std::string &why);

    // CUPS_SERVER for the scheduler's clients: its socket.
    const std::string &server() const { return socket_; }
    // The settings a client of this scheduler runs with.
    std::map<std::string, std::string> client_env() const { return {{"CUPS_SERVER", socket_}}; }

    // Adds a queue named after tag (the name is returned; empty on failure,
    // with lpadmin's words in why) that prints to PDF files in pdf_dir(name).
    // extra goes on lpadmin's command line ("-o job-k-limit=1").
    std::string add_pdf_queue(const std::string &tag, const std::string &extra, std::string &why);
    // A queue whose device fails every job.
    std::string add_failing_queue(const std::string &tag, const std::string &extra,
                                  std::string &why);
    std::string pdf_dir(const std::string &queue) const;
    // The PDF files of a queue in the order of their jobs.
    std::vector<std::string> pdfs(const std::string &queue) const;

    // Runs a CUPS client command (lp, lpstat, cupsreject...) against this
    // scheduler.
    int client(const std::string &command, std::string *out = nullptr) const;
    // Waits (a bounded while) until no job of the queue is left to do.
    bool wait_until_idle(const std::string &queue) const;

    // The PDF printer's driver.
    static constexpr const char *kPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";

  private:
    std::string add_queue(const std::string &tag, const std::string &device,
                          const std::string &extra, std::string &why);
    std::string root_;   // the scheduler's directory
    std::string socket_; // its socket
    int port_ = 0;
    int pid_ = -1;
    std::vector<std::string> written_; // files written outside root_
};

} // namespace th

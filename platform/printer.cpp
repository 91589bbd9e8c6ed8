// The printer port: a file, a command, or the system's default printer.
#include "platform/printer.h"

#include "platform/internal.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::FILE *out = nullptr;
bool out_is_pipe = false;

// The system's default printer, when one is configured: asked once.
bool default_printer_known = false;
bool default_printer = false;

bool has_default_printer() {
    if (!default_printer_known) {
        default_printer_known = true;
        std::FILE *p = popen("lpstat -d 2>/dev/null", "r");
        if (p != nullptr) {
            char line[256];
            while (std::fgets(line, sizeof line, p) != nullptr)
                if (std::strstr(line, "system default destination:") != nullptr)
                    default_printer = true;
            pclose(p);
        }
    }
    return default_printer;
}

bool open_command(const std::string &command) {
    if (command.empty())
        return false;
    // A command that ends early must not take the program down with it:
    // writes then just fail.
    std::signal(SIGPIPE, SIG_IGN);
    std::fflush(nullptr);
    // The command runs in the program directory, wherever the current drive
    // and directory are.
    int here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool moved = chdir(plat::settings().start_dir.c_str()) == 0;
    out = popen(command.c_str(), "w");
    if (moved && here >= 0 && fchdir(here) != 0) {
        // The old directory is gone; the next change of drive or directory
        // sets the working directory again.
    }
    if (here >= 0)
        close(here);
    out_is_pipe = out != nullptr;
    return out != nullptr;
}

} // namespace

bool printer_ready() {
    plat::ensure_init();
    if (out != nullptr)
        return true;
    const plat::Settings &s = plat::settings();
    if (!s.printer_set)
        return has_default_printer() && open_command("lp -s -o raw");
    if (s.printer[0] == '|')
        return open_command(s.printer.substr(1));
    std::filesystem::path p(s.printer);
    if (p.is_relative())
        p = std::filesystem::path(s.start_dir) / p;
    out = std::fopen(p.c_str(), "ab");
    out_is_pipe = false;
    return out != nullptr;
}

bool printer_write(const void *bytes, std::size_t count) {
    if (out == nullptr && !printer_ready())
        return false;
    if (count == 0)
        return true;
    if (bytes == nullptr)
        return false;
    // The stream's buffer goes out when it fills and when the job ends
    // (printer_close); a flush at every write would cost a system call for
    // each few bytes of a long job.
    return std::fwrite(bytes, 1, count, out) == count;
}

void printer_close() {
    if (out == nullptr)
        return;
    if (out_is_pipe)
        pclose(out);
    else
        std::fclose(out);
    out = nullptr;
    out_is_pipe = false;
}

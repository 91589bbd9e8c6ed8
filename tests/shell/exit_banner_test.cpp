// Quit's exit banner on a terminal: the title in light red, the thanks in
// light grey, both on black.
#include <gtest/gtest.h>

#include <cerrno>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "shell_fixture.h"

using namespace shelltest;

namespace {

// Runs hoardix headless in dir with its standard output on a raw terminal
// (no line-end translation) and returns what the terminal received.
std::string run_on_terminal(const std::string &dir, const std::string &script, int &status) {
    const std::string script_path = dir + "-input.txt";
    th::write_file(script_path, script);
    termios raw{};
    cfmakeraw(&raw);
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, &raw, nullptr);
    if (pid < 0)
        return "forkpty failed";
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        setenv("HOARDIX_VIDEO", "headless", 1);
        setenv("HOARDIX_INPUT", script_path.c_str(), 1);
        unsetenv("HOARDIX_SCREEN");
        unsetenv("HOARDIX_MOUSE");
        execl(th::hoardix_bin().c_str(), th::hoardix_bin().c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    std::string out;
    char buf[512];
    for (;;) {
        const ssize_t n = read(master, buf, sizeof buf);
        if (n > 0)
            out.append(buf, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break; // the program closed its end (EIO) or ended
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    close(master);
    return out;
}

} // namespace

TEST(ExitBanner, TerminalGetsTheTwoTextAttributes) {
    const std::string dir = make_progdir();
    int status = -1;
    const std::string out = run_on_terminal(dir, kLogo + kQuit, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "\x1b[0;1;31;40m          Hoardix! VGA GRAPHICS Version 2.0\n\r"
                   "\x1b[0;37;40m We hope you enjoyed this program and can use it.\n\r"
                   "\x1b[0m");
}

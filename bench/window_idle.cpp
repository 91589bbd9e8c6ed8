// An idle program in the window: the screen is drawn once, then the program
// polls the keyboard and the mouse as every dialog does, with nothing
// happening. A second thread prints the processor time the process spent
// per second of wall time over the measured span and ends it: the polling
// loop itself sleeps until an event comes, so it cannot watch the clock. Run
// by scripts/bench-idle.sh and scripts/bench.sh under a virtual X server; Esc
// or closing the window ends it early.
#include "platform/graphics.h"
#include "platform/platform.h"
#include "scroll/services.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::atomic<long> polls{0};

// Waits out the warm-up, measures over the span, prints and ends the process.
void measure(double warmup, double span) {
    using Clock = std::chrono::steady_clock;
    std::this_thread::sleep_for(std::chrono::duration<double>(warmup));
    const auto from = Clock::now();
    const double cpu_from = cpu_seconds();
    const long polls_from = polls.load();
    std::this_thread::sleep_for(std::chrono::duration<double>(span));
    const double wall = std::chrono::duration<double>(Clock::now() - from).count();
    const double cpu = cpu_seconds() - cpu_from;
    const double share = 100.0 * cpu / wall;
    std::printf("idle polling loop: %.1f ms of processor time over %.1f s of wall time "
                "(%ld polls)\n",
                cpu * 1000, wall, polls.load() - polls_from);
    std::printf("= %.3f%% of one core (goal: at most 0.100%%) -> %s\n", share,
                share <= 0.1 ? "met" : "NOT met");
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv) {
    double warmup = 2, span = 10;
    if (argc > 1)
        span = std::atof(argv[1]);
    if (argc > 2)
        warmup = std::atof(argv[2]);
    platform_init("idle");
    init_graphics();
    setcolor(7);
    for (int y = 0; y <= MaxY; ++y)
        line(0, y, MaxX, y);
    setcolor(0);
    outtextxy(MaxX / 2, MaxY / 2, "Idle: press Esc to end");
    mouse_installed();

    std::thread(measure, warmup, span).detach();
    for (;;) {
        key = getkey();
        if ((key & 0xFF) == 27 || platform_close_requested())
            break;
        if (key == 0)
            mouse_query();
        ++polls;
    }
    restorecrtmode();
    std::printf("ended before the measurement was over\n");
    return 1;
}

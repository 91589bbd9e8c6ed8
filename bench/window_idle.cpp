// An idle program in the window: the screen is drawn once, then the program
// polls the keyboard and the mouse as every dialog does, with nothing
// happening. It prints the processor time it spent per second of wall time
// over the measured span. Run by scripts/bench-idle.sh under a virtual X
// server; Esc or closing the window ends it early.
#include "platform/graphics.h"
#include "platform/platform.h"
#include "scroll/services.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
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

    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto seconds_since = [](clock::time_point t) {
        return std::chrono::duration<double>(clock::now() - t).count();
    };
    bool measuring = false;
    clock::time_point from{};
    double cpu_from = 0;
    long polls = 0;
    for (;;) {
        key = getkey();
        if ((key & 0xFF) == 27 || platform_close_requested())
            break;
        if (key == 0)
            mouse_query();
        ++polls;
        if (!measuring && seconds_since(start) >= warmup) {
            measuring = true;
            from = clock::now();
            cpu_from = cpu_seconds();
            polls = 0;
        }
        if (measuring && seconds_since(from) >= span)
            break;
    }
    double wall = measuring ? seconds_since(from) : 0;
    double cpu = cpu_seconds() - cpu_from;
    restorecrtmode();
    if (wall <= 0) {
        std::printf("ended before the measurement started\n");
        return 1;
    }
    double share = 100.0 * cpu / wall;
    std::printf("idle polling loop: %.1f ms of processor time over %.1f s of wall time "
                "(%ld polls)\n",
                cpu * 1000, wall, polls);
    std::printf("= %.3f%% of one core (goal: at most 0.100%%) -> %s\n", share,
                share <= 0.1 ? "met" : "NOT met");
    return 0;
}

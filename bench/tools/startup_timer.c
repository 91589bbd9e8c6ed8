/* Times the start of a program, RUNS times, and prints the median and the
 * least time in milliseconds and the largest resident size any run reached,
 * in kilobytes: "median MS least MS maxrss KB".
 *   startup_timer frame RUNS PROGRAM [ARGS...]
 *       from just before the program is started to the moment it reports as
 *       "first frame at SECONDS" (the monotonic clock) on standard error; the
 *       program is then ended.
 *   startup_timer exit RUNS PROGRAM [ARGS...]
 *       from just before the start to the program's end.
 * The program's standard output is thrown away. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int by_value(const void *a, const void *b) {
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

/* One run; the time in seconds, or a negative value when it failed. */
static long max_rss_kb = 0;

static double one_run(int frame, char **argv) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    double start = now();
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        execvp(argv[0], argv);
        _exit(127);
    }
    close(fds[1]);
    double result = -1;
    if (frame) {
        char buf[8192];
        size_t used = 0;
        double limit = start + 20;
        while (result < 0 && now() < limit) {
            struct pollfd p = {fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0)
                continue;
            ssize_t n = read(fds[0], buf + used, sizeof buf - 1 - used);
            if (n <= 0)
                break;
            used += (size_t)n;
            buf[used] = '\0';
            const char *mark = strstr(buf, "first frame at ");
            if (mark != NULL && strchr(mark, '\n') != NULL)
                result = atof(mark + strlen("first frame at ")) - start;
            else if (used > sizeof buf / 2 && mark == NULL)
                used = 0; /* other messages: keep room for the mark */
        }
        kill(pid, SIGKILL);
        struct rusage use;
        if (wait4(pid, NULL, 0, &use) == pid && use.ru_maxrss > max_rss_kb)
            max_rss_kb = use.ru_maxrss;
    } else {
        /* Keep reading so that a chatty program never blocks on the pipe. */
        char buf[4096];
        while (read(fds[0], buf, sizeof buf) > 0) {
        }
        int status = 0;
        struct rusage use;
        if (wait4(pid, &status, 0, &use) == pid && use.ru_maxrss > max_rss_kb)
            max_rss_kb = use.ru_maxrss;
        result = now() - start;
        if (WIFSIGNALED(status))
            result = -1;
    }
    close(fds[0]);
    return result;
}

int main(int argc, char **argv) {
    if (argc < 4 || (strcmp(argv[1], "frame") != 0 && strcmp(argv[1], "exit") != 0)) {
        fprintf(stderr, "usage: startup_timer frame|exit RUNS PROGRAM [ARGS...]\n");
        return 2;
    }
    int frame = strcmp(argv[1], "frame") == 0;
    int runs = atoi(argv[2]);
    if (runs < 1 || runs > 1000)
        runs = 5;
    double times[1000];
    int good = 0;
    for (int i = 0; i < runs; ++i) {
        double t = one_run(frame, argv + 3);
        if (t >= 0)
            times[good++] = t;
    }
    if (good == 0) {
        fprintf(stderr, "startup_timer: %s never %s\n", argv[3],
                frame ? "reported its first frame" : "ended");
        return 1;
    }
    qsort(times, (size_t)good, sizeof times[0], by_value);
    printf("median %.2f least %.2f maxrss %ld\n", times[good / 2] * 1000, times[0] * 1000,
           max_rss_kb);
    return 0;
}

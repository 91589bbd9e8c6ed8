/* Times the start of a program, RUNS times, and prints the median and the
 * least time in milliseconds and the largest resident size any run reached,
 * in kilobytes: "median MS least MS maxrss KB".
 *   startup_timer frame RUNS PROGRAM [ARGS...]
 *       from just before the program is started to the moment it reports as
 *       "first frame at SECONDS" (the monotonic clock) on standard error; the
 *       program is then ended.
 *   startup_timer ready RUNS PROGRAM [ARGS...]
 *       the same to the moment it reports "main screen at SECONDS", with a key
 *       (Return, through "xdotool key") pressed as soon as the first frame is
 *       reported, as a user passes the logo at once; the key is pressed again
 *       should two seconds pass without the report.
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

enum mode { FRAME, READY, EXIT };

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int by_value(const void *a, const void *b) {
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

static long max_rss_kb = 0;

/* Presses Return in the display without waiting for it. */
static void press_key(void) {
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execlp("xdotool", "xdotool", "key", "Return", (char *)NULL);
        _exit(127);
    }
}

/* Reads the program's standard error until it reports "WHAT at SECONDS";
 * the moment reported, or a negative value when the report never came in
 * time. The buffer keeps what was read, for a later report. */
struct reader {
    int fd;
    char buf[8192];
    size_t used;
};

static double moment(struct reader *r, const char *what, double limit, double again) {
    char mark[64];
    snprintf(mark, sizeof mark, "%s at ", what);
    for (;;) {
        const char *at = strstr(r->buf, mark);
        if (at != NULL && strchr(at, '\n') != NULL)
            return atof(at + strlen(mark));
        double t = now();
        if (t >= limit)
            return -1;
        if (again > 0 && t >= again) {
            press_key();
            again = t + 2;
        }
        struct pollfd p = {r->fd, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        if (r->used > sizeof r->buf / 2) {
            /* Other messages: keep the last part, where a mark may begin. */
            memmove(r->buf, r->buf + r->used - 256, 256);
            r->used = 256;
        }
        ssize_t n = read(r->fd, r->buf + r->used, sizeof r->buf - 1 - r->used);
        if (n <= 0)
            return -1;
        r->used += (size_t)n;
        r->buf[r->used] = '\0';
    }
}

/* One run; the time in seconds, or a negative value when it failed. */
static double one_run(enum mode mode, char **argv) {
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
    if (mode != EXIT) {
        static struct reader r;
        r.fd = fds[0];
        r.used = 0;
        r.buf[0] = '\0';
        double limit = start + 20;
        double frame = moment(&r, "first frame", limit, 0);
        if (frame >= 0 && mode == READY) {
            press_key();
            double ready = moment(&r, "main screen", limit, now() + 2);
            result = ready >= 0 ? ready - start : -1;
        } else if (frame >= 0) {
            result = frame - start;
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
    /* The key presses that ended by now. */
    while (waitpid(-1, NULL, WNOHANG) > 0) {
    }
    return result;
}

int main(int argc, char **argv) {
    enum mode mode = EXIT;
    if (argc >= 4 && strcmp(argv[1], "frame") == 0)
        mode = FRAME;
    else if (argc >= 4 && strcmp(argv[1], "ready") == 0)
        mode = READY;
    else if (argc < 4 || strcmp(argv[1], "exit") != 0) {
        fprintf(stderr, "usage: startup_timer frame|ready|exit RUNS PROGRAM [ARGS...]\n");
        return 2;
    }
    int runs = atoi(argv[2]);
    if (runs < 1 || runs > 1000)
        runs = 5;
    double times[1000];
    int good = 0;
    for (int i = 0; i < runs; ++i) {
        double t = one_run(mode, argv + 3);
        if (t >= 0)
            times[good++] = t;
    }
    while (wait(NULL) > 0) {
    }
    if (good == 0) {
        fprintf(stderr, "startup_timer: %s never %s\n", argv[3],
                mode == EXIT    ? "ended"
                : mode == FRAME ? "reported its first frame"
                                : "reported its main screen");
        return 1;
    }
    qsort(times, (size_t)good, sizeof times[0], by_value);
    printf("median %.2f least %.2f maxrss %ld\n", times[good / 2] * 1000, times[0] * 1000,
           max_rss_kb);
    return 0;
}

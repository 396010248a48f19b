/* Start-up time of X11 programs to their window being mapped, compared round by round: each
 * round starts every program once, one after another (A B C, A B C, ...), so that whatever the
 * machine does meanwhile falls on all of them alike. A first round warms the caches and is not
 * counted. The time runs from fork to the MapNotify of a top-level window with the program's
 * window name, watched on the root window (a poll, as xdotool --sync does it, is far too
 * coarse for this). At the map, the processor time that the program has used so far, all its
 * threads together, is read from its CPU-time clock (in nanoseconds): on a busy machine it
 * varies less than the time on the clock. After each start the program is left running a moment, then ended; its
 * peak resident memory comes from wait4.
 *   map-timer ROUNDS FOLDER LABEL TITLE PROGRAM [LABEL TITLE PROGRAM ...]
 * Prints each program's median and interquartile range, then the first program's per-round
 * ratio to each of the others (time, processor time and peak memory) as median and
 * interquartile range. */
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxPrograms = 8, kMaxRounds = 1000 };

struct Program {
    const char* label;
    const char* title;
    const char* path;
    double ms[kMaxRounds];
    double cpu[kMaxRounds];
    double mib[kMaxRounds];
};

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1e6;
}

static int compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

/* The quantile q of n sorted values, interpolated linearly between ranks. */
static double quantile(const double* sorted, int n, double q) {
    const double rank = q * (double)(n - 1);
    const int low = (int)rank;
    const int high = low + 1 < n ? low + 1 : low;
    return sorted[low] + (rank - (double)low) * (sorted[high] - sorted[low]);
}

/* Median, first and third quartile of n values (the values are not changed). */
static void summarise(const double* values, int n, double out[3]) {
    double* v = malloc((size_t)n * sizeof *v);
    if (v == NULL) {
        exit(2);
    }
    memcpy(v, values, (size_t)n * sizeof *v);
    qsort(v, (size_t)n, sizeof *v, compare);
    out[0] = quantile(v, n, 0.5);
    out[1] = quantile(v, n, 0.25);
    out[2] = quantile(v, n, 0.75);
    free(v);
}

/* Waits for the MapNotify of a window named title; returns its time, or a negative number
 * after the deadline. */
static double wait_for_map(Display* dpy, const char* title, double deadline) {
    const int fd = ConnectionNumber(dpy);
    for (;;) {
        while (XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type != MapNotify) {
                continue;
            }
            const double t = now_ms();
            char* name = NULL;
            if (XFetchName(dpy, ev.xmap.window, &name) && name != NULL) {
                const int match = strcmp(name, title) == 0;
                XFree(name);
                if (match) {
                    return t;
                }
            }
        }
        const double left = deadline - now_ms();
        if (left <= 0) {
            return -1.0;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        struct timeval tv = {(time_t)(left / 1000), (suseconds_t)((long)left % 1000 * 1000)};
        select(fd + 1, &fds, NULL, NULL, &tv);
    }
}

/* The processor time that the process has used so far, all its threads together (also those
 * that have ended), in milliseconds, from the kernel's clock of the process. */
static double cpu_ms(pid_t pid) {
    clockid_t clock;
    struct timespec used;
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return 0;
    }
    return (double)used.tv_sec * 1e3 + (double)used.tv_nsec / 1e6;
}

/* One start: the time to the mapped window, the processor time until then and the peak
 * memory; 0 on success. */
static int run_once(Display* dpy, const char* folder, const struct Program* p, double* ms,
                    double* cpu, double* mib) {
    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder) != 0) {
            _exit(127);
        }
        char* const args[] = {(char*)p->path, NULL};
        execv(p->path, args);
        _exit(127);
    }
    const double mapped = wait_for_map(dpy, p->title, start + 10000.0);
    *cpu = cpu_ms(pid);
    usleep(300 * 1000); /* let it settle: the peak includes its first moments */
    kill(pid, SIGTERM);
    int status = 0;
    struct rusage usage;
    wait4(pid, &status, 0, &usage);
    /* Drop what the ended program left in the queue. */
    XSync(dpy, False);
    while (XPending(dpy) > 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
    }
    if (mapped < 0) {
        fprintf(stderr, "map-timer: no window \"%s\" from %s within 10 s\n", p->title, p->path);
        return 1;
    }
    *ms = mapped - start;
    *mib = (double)usage.ru_maxrss / 1024.0;
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 6 || (argc - 3) % 3 != 0) {
        fprintf(stderr, "usage: map-timer ROUNDS FOLDER LABEL TITLE PROGRAM [LABEL TITLE "
                        "PROGRAM ...]\n");
        return 2;
    }
    const int rounds = atoi(argv[1]);
    const char* folder = argv[2];
    const int count = (argc - 3) / 3;
    Display* dpy = XOpenDisplay(NULL);
    if (dpy == NULL || rounds < 4 || rounds > kMaxRounds || count > kMaxPrograms) {
        fprintf(stderr,
                "map-timer: no display, or rounds not in 4..%d, or more than %d "
                "programs\n",
                kMaxRounds, kMaxPrograms);
        return 2;
    }
    static struct Program programs[kMaxPrograms];
    for (int i = 0; i < count; ++i) {
        programs[i].label = argv[3 + 3 * i];
        programs[i].title = argv[4 + 3 * i];
        programs[i].path = argv[5 + 3 * i];
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    for (int round = -1; round < rounds; ++round) { /* round -1: the warm-up */
        if (round >= 0) {
            printf("  round %2d:", round + 1);
        }
        for (int i = 0; i < count; ++i) {
            double ms = 0, cpu = 0, mib = 0;
            if (run_once(dpy, folder, &programs[i], &ms, &cpu, &mib) != 0) {
                return 1;
            }
            if (round >= 0) {
                programs[i].ms[round] = ms;
                programs[i].cpu[round] = cpu;
                programs[i].mib[round] = mib;
                printf(" %6.1f ms (%5.1f) %5.1f MiB", ms, cpu, mib);
            }
        }
        if (round >= 0) {
            printf("\n");
            fflush(stdout);
        }
    }

    printf("\nto the window mapped, %d rounds (median [first quartile, third quartile]); "
           "processor time until then in ():\n",
           rounds);
    for (int i = 0; i < count; ++i) {
        double t[3], c[3], m[3];
        summarise(programs[i].ms, rounds, t);
        summarise(programs[i].cpu, rounds, c);
        summarise(programs[i].mib, rounds, m);
        printf("  %-24s %6.1f ms [%6.1f, %6.1f] (%5.1f [%5.1f, %5.1f])   peak RSS %5.1f MiB "
               "[%5.1f, %5.1f]\n",
               programs[i].label, t[0], t[1], t[2], c[0], c[1], c[2], m[0], m[1], m[2]);
    }
    if (count > 1) {
        printf("%s against each, ratio per round (median [first quartile, third quartile]):\n",
               programs[0].label);
    }
    for (int i = 1; i < count; ++i) {
        double time_ratio[kMaxRounds], cpu_ratio[kMaxRounds], mib_ratio[kMaxRounds];
        for (int r = 0; r < rounds; ++r) {
            time_ratio[r] = programs[0].ms[r] / programs[i].ms[r];
            cpu_ratio[r] = programs[i].cpu[r] > 0 ? programs[0].cpu[r] / programs[i].cpu[r] : 0;
            mib_ratio[r] = programs[0].mib[r] / programs[i].mib[r];
        }
        double t[3], c[3], m[3];
        summarise(time_ratio, rounds, t);
        summarise(cpu_ratio, rounds, c);
        summarise(mib_ratio, rounds, m);
        printf("  / %-24s time %.3f [%.3f, %.3f]   processor %.3f [%.3f, %.3f]   peak RSS %.3f "
               "[%.3f, %.3f]\n",
               programs[i].label, t[0], t[1], t[2], c[0], c[1], c[2], m[0], m[1], m[2]);
    }
    XCloseDisplay(dpy);
    return 0;
}

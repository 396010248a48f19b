/* Start-up time of an X11 program to its window being mapped: the time from fork to the
 * MapNotify of a top-level window with the given name, watched on the root window (a poll,
 * as xdotool --sync does it, is far too coarse for this). After each run the program is left
 * running a moment, then ended; its peak resident memory comes from wait4.
 *   map-timer <window name> <runs> <working folder> <program> [arguments...]
 * Prints one line per run and the medians. */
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

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1e6;
}

static int compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* v, int n) {
    qsort(v, (size_t)n, sizeof *v, compare);
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

/* Waits for the MapNotify of a window named title; returns its time, or a negative number
 * after timeout_ms. */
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

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: map-timer <window name> <runs> <folder> <program> [args...]\n");
        return 2;
    }
    const char* title = argv[1];
    const int runs = atoi(argv[2]);
    const char* folder = argv[3];
    Display* dpy = XOpenDisplay(NULL);
    if (dpy == NULL || runs <= 0 || runs > 1000) {
        fprintf(stderr, "map-timer: no display or bad run count\n");
        return 2;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    double* times = calloc((size_t)runs, sizeof *times);
    double* rss = calloc((size_t)runs, sizeof *rss);
    if (times == NULL || rss == NULL) {
        return 2;
    }
    for (int i = 0; i < runs; ++i) {
        const double start = now_ms();
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(folder) != 0) {
                _exit(127);
            }
            execv(argv[4], argv + 4);
            _exit(127);
        }
        const double mapped = wait_for_map(dpy, title, start + 10000.0);
        usleep(300 * 1000); /* let it settle: the peak includes its first moments */
        kill(pid, SIGTERM);
        int status = 0;
        struct rusage usage;
        wait4(pid, &status, 0, &usage);
        if (mapped < 0) {
            fprintf(stderr, "map-timer: no window \"%s\" within 10 s\n", title);
            return 1;
        }
        times[i] = mapped - start;
        rss[i] = (double)usage.ru_maxrss / 1024.0;
        printf("  run %2d: %7.1f ms to mapped, peak RSS %6.1f MiB\n", i + 1, times[i], rss[i]);
        /* Drop what the ended program left in the queue. */
        XSync(dpy, False);
        while (XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
        }
    }
    printf("  median: %.1f ms to mapped, peak RSS %.1f MiB (%d runs)\n", median(times, runs),
           median(rss, runs), runs);
    free(times);
    free(rss);
    XCloseDisplay(dpy);
    return 0;
}

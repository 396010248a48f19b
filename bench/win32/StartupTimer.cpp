// Times programs' start-up under Wine, compared round by round: each round starts every
// program once, one after another (A B C, A B C, ...), so that whatever the machine does
// meanwhile falls on all of them alike; a first round warms the caches (file cache, wineserver,
// explorer) and is not counted. The time runs from CreateProcess to a visible top-level window
// of the process with the given caption; the peak working set is read just before the window
// is closed.
//   StartupTimer ROUNDS FOLDER LABEL CAPTION PROGRAM [LABEL CAPTION PROGRAM ...]
// Prints each program's median and interquartile range, then the first program's per-round
// ratio to each of the others (time and peak memory) as median and interquartile range.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD pid;
    const char* caption;
    HWND found;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char text[128] = {};
    if (pid == search->pid && IsWindowVisible(hwnd) && GetWindowTextA(hwnd, text, sizeof text) &&
        std::string(text) == search->caption) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

double Now() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Program {
    const char* label;
    const char* caption;
    const char* path;
    std::vector<double> ms;
    std::vector<double> mib;
};

struct Run {
    double ms = -1; // negative: no window came
    double mib = 0;
};

Run RunOnce(const Program& program, const char* folder) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = std::string("\"") + program.path + "\"";
    Run run;
    const double start = Now();
    if (!CreateProcessA(program.path, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder, &startup, &process)) {
        return run;
    }
    Search search{process.dwProcessId, program.caption, nullptr};
    while (Now() - start < 20000) {
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            run.ms = Now() - start;
            break;
        }
        Sleep(1);
    }
    if (search.found != nullptr) {
        Sleep(300); // let it settle: the peak includes its first moments
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters)) {
            run.mib = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
        }
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(search.found, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

// Median, first and third quartile, interpolated linearly between ranks.
struct Summary {
    double median, low, high;
};

Summary Summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    auto quantile = [&v](double q) {
        const double rank = q * static_cast<double>(v.size() - 1);
        const auto below = static_cast<std::size_t>(rank);
        const std::size_t above = std::min(below + 1, v.size() - 1);
        return v[below] + (rank - static_cast<double>(below)) * (v[above] - v[below]);
    };
    return {quantile(0.5), quantile(0.25), quantile(0.75)};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6 || (argc - 3) % 3 != 0) {
        std::fprintf(stderr,
                     "usage: StartupTimer ROUNDS FOLDER LABEL CAPTION PROGRAM [LABEL CAPTION "
                     "PROGRAM ...]\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const char* folder = argv[2];
    if (rounds < 4 || rounds > 1000) {
        std::fprintf(stderr, "StartupTimer: rounds not in 4..1000\n");
        return 2;
    }
    std::vector<Program> programs;
    for (int i = 3; i + 2 < argc; i += 3) {
        programs.push_back(Program{argv[i], argv[i + 1], argv[i + 2], {}, {}});
    }
    for (int round = -1; round < rounds; ++round) { // round -1: the warm-up
        if (round >= 0) {
            std::printf("  round %2d:", round + 1);
        }
        for (Program& program : programs) {
            const Run run = RunOnce(program, folder);
            if (run.ms < 0) {
                std::fprintf(stderr, "\nStartupTimer: no window \"%s\" from %s\n", program.caption,
                             program.path);
                return 1;
            }
            if (round >= 0) {
                program.ms.push_back(run.ms);
                program.mib.push_back(run.mib);
                std::printf(" %7.1f ms %5.1f MiB", run.ms, run.mib);
            }
        }
        if (round >= 0) {
            std::printf("\n");
            std::fflush(stdout);
        }
    }

    std::printf("\nto the window visible, %d rounds (median [first quartile, third quartile]):\n",
                rounds);
    for (const Program& program : programs) {
        const Summary t = Summarise(program.ms);
        const Summary m = Summarise(program.mib);
        std::printf("  %-28s %6.1f ms [%6.1f, %6.1f]   peak working set %5.1f MiB [%5.1f, "
                    "%5.1f]\n",
                    program.label, t.median, t.low, t.high, m.median, m.low, m.high);
    }
    if (programs.size() > 1) {
        std::printf("%s against each, ratio per round (median [first quartile, third "
                    "quartile]):\n",
                    programs[0].label);
    }
    for (std::size_t i = 1; i < programs.size(); ++i) {
        std::vector<double> time, memory;
        for (std::size_t r = 0; r < programs[0].ms.size(); ++r) {
            time.push_back(programs[0].ms[r] / programs[i].ms[r]);
            memory.push_back(programs[i].mib[r] > 0 ? programs[0].mib[r] / programs[i].mib[r] : 0);
        }
        const Summary t = Summarise(time);
        const Summary m = Summarise(memory);
        std::printf("  / %-26s time %.3f [%.3f, %.3f]   peak working set %.3f [%.3f, %.3f]\n",
                    programs[i].label, t.median, t.low, t.high, m.median, m.low, m.high);
    }
    return 0;
}

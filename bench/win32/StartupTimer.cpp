// Times a program's start-up under Wine: from CreateProcess to a visible top-level window with
// the given caption, over several runs; prints each time and the median in milliseconds.
//   StartupTimer PROGRAM CAPTION FOLDER RUNS
#include <windows.h>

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

// One run: the time to the visible window, or a negative value when it did not come.
double RunOnce(const char* program, const char* caption, const char* folder) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = std::string("\"") + program + "\"";
    const double start = Now();
    if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder,
                        &startup, &process)) {
        return -1;
    }
    Search search{process.dwProcessId, caption, nullptr};
    double elapsed = -1;
    while (Now() - start < 20000) {
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            elapsed = Now() - start;
            break;
        }
        Sleep(1);
    }
    if (search.found != nullptr) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(search.found, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: StartupTimer PROGRAM CAPTION FOLDER RUNS\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[4]));
    RunOnce(argv[1], argv[2], argv[3]); // warm-up: file cache, wineserver, explorer
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double t = RunOnce(argv[1], argv[2], argv[3]);
        if (t < 0) {
            std::fprintf(stderr, "run %d: no window\n", i + 1);
            return 1;
        }
        times.push_back(t);
        std::printf("  run %2d: %7.1f ms\n", i + 1, t);
    }
    std::sort(times.begin(), times.end());
    const double median = times.size() % 2 != 0
                              ? times[times.size() / 2]
                              : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    std::printf("median %.1f ms over %d runs\n", median, runs);
    return 0;
}

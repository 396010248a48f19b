// The running Mensuratrix.exe's switch to its large category and back, timed from outside: a
// message sent to another process's window returns when its handler has run, so the time of
// CB_SETCURSEL and the WM_COMMAND CBN_SELCHANGE that a choice from the list delivers is the time
// the program takes to switch. Prints each switch's milliseconds, one a line, then closes the
// program (its Exit button).
//   SwitchTimer.exe SWITCHES
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kCategory = 1004; // IDC_CATEGORY
constexpr int kExit = 1001;     // IDC_EXIT

void Choose(HWND main, HWND category, int index) {
    SendMessageA(category, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(kCategory, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(category));
}

} // namespace

int main(int argc, char** argv) {
    const int switches = argc > 1 ? std::atoi(argv[1]) : 5;
    HWND main = nullptr;
    for (int i = 0; i < 600 && main == nullptr; ++i) {
        main = FindWindowA(nullptr, "The Mensuratrix");
        if (main == nullptr || !IsWindowVisible(main)) {
            main = nullptr;
            Sleep(50);
        }
    }
    HWND category = main != nullptr ? GetDlgItem(main, kCategory) : nullptr;
    if (category == nullptr) {
        std::fprintf(stderr, "SwitchTimer: no window\n");
        return 1;
    }
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    for (int i = 0; i < switches; ++i) {
        QueryPerformanceCounter(&start);
        Choose(main, category, 1);
        QueryPerformanceCounter(&end);
        std::printf("%.3f\n", 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                                  static_cast<double>(frequency.QuadPart));
        std::fflush(stdout);
        Choose(main, category, 0);
    }
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(kExit, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(main, kExit)));
    return 0;
}

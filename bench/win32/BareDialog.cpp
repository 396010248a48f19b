// The smallest dialog program: one template (1, or DIALOG_ID), modeless, an IsDialogMessage
// loop; WM_CLOSE ends it. Built with STEP_TIMES, it appends one line to steps.txt in its
// working folder once its window has first been painted: the microseconds from its process's
// creation to WinMain, WM_INITDIALOG, WM_SHOWWINDOW and the end of the first WM_PAINT. Built
// with NO_IME (and -limm32), it turns the input method off for its thread before its window
// exists, which shows what Wine's input method set-up at the first focus costs.
#include <windows.h>

#include <imm.h>

#include <charconv>

#ifndef DIALOG_ID
#define DIALOG_ID 1
#endif

namespace {

#ifdef STEP_TIMES
struct Steps {
    const char* names[4] = {};
    long long micros[4] = {};
    int count = 0;
    bool written = false;
} g_steps;

long long MicrosSinceCreation() {
    FILETIME creation, exit, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return (ticks(now) - ticks(creation)) / 10;
}

void Step(const char* name) {
    if (g_steps.count < 4) {
        g_steps.names[g_steps.count] = name;
        g_steps.micros[g_steps.count++] = MicrosSinceCreation();
    }
}

void WriteSteps() {
    char line[256];
    char* end = line;
    for (int i = 0; i < g_steps.count; ++i) {
        for (const char* c = g_steps.names[i]; *c != '\0'; ++c) {
            *end++ = *c;
        }
        *end++ = '=';
        end = std::to_chars(end, line + sizeof line - 2, g_steps.micros[i]).ptr;
        *end++ = ' ';
    }
    *end++ = '\n';
    HANDLE file = CreateFileA("steps.txt", FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, line, static_cast<DWORD>(end - line), &written, nullptr);
        CloseHandle(file);
    }
}
#else
void Step(const char*) {}
#endif

INT_PTR CALLBACK Proc(HWND hwnd, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) {
        DestroyWindow(hwnd);
        PostQuitMessage(0);
        return TRUE;
    }
    if (message == WM_INITDIALOG) {
        Step("initdialog");
    } else if (message == WM_SHOWWINDOW) {
        Step("showwindow");
    }
    return message == WM_INITDIALOG;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    Step("winmain");
#ifdef NO_IME
    ImmDisableIME(0);
#endif
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(DIALOG_ID), nullptr, Proc, 0);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
#ifdef STEP_TIMES
        if (msg.message == WM_PAINT && msg.hwnd == dialog && !g_steps.written) {
            g_steps.written = true;
            Step("painted");
            WriteSteps();
        }
#endif
    }
    return 0;
}

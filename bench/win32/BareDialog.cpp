// The smallest dialog program: one template (1, or DIALOG_ID), modeless, an IsDialogMessage
// loop; WM_CLOSE ends it.
#include <windows.h>

#ifndef DIALOG_ID
#define DIALOG_ID 1
#endif

namespace {
INT_PTR CALLBACK Proc(HWND hwnd, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) {
        DestroyWindow(hwnd);
        PostQuitMessage(0);
        return TRUE;
    }
    return message == WM_INITDIALOG;
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(DIALOG_ID), nullptr, Proc, 0);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return 0;
}

#include "platform/win32/Shell32.h"

#include <cstring>

namespace mfx::win32 {

namespace {

// By its full path in the system folder: a shell32.dll in the program's or the working folder
// is never the one loaded.
::HMODULE LoadShell32() {
    static constexpr char kName[] = "\\shell32.dll";
    char path[MAX_PATH];
    const ::UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
    if (length == 0 || length + sizeof kName > MAX_PATH) {
        return nullptr;
    }
    std::memcpy(path + length, kName, sizeof kName);
    return ::LoadLibraryA(path);
}

template <typename Function> Function Find(const char* name) {
    // Loaded once and kept: the process ends with it.
    static const ::HMODULE shell32 = LoadShell32();
    if (shell32 == nullptr) {
        return nullptr;
    }
    // Through void(*)(): GetProcAddress's type says nothing of the function's real one.
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(::GetProcAddress(shell32, name)));
}

} // namespace

::BOOL CallShellNotifyIcon(::DWORD message, ::NOTIFYICONDATAA* data) {
    using Function = ::BOOL(WINAPI*)(::DWORD, ::NOTIFYICONDATAA*);
    static const Function function = Find<Function>("Shell_NotifyIconA");
    return function != nullptr ? function(message, data) : FALSE;
}

::HINSTANCE CallShellExecute(::HWND owner, const wchar_t* verb, const wchar_t* file,
                             const wchar_t* parameters, const wchar_t* folder, int show) {
    using Function = ::HINSTANCE(WINAPI*)(::HWND, const wchar_t*, const wchar_t*, const wchar_t*,
                                          const wchar_t*, int);
    static const Function function = Find<Function>("ShellExecuteW");
    if (function == nullptr) {
        return reinterpret_cast<::HINSTANCE>(static_cast<INT_PTR>(SE_ERR_DLLNOTFOUND));
    }
    return function(owner, verb, file, parameters, folder, show);
}

} // namespace mfx::win32

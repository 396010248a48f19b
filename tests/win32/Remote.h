// The test driver's hands on the program under test: a fresh working folder, the running
// Mensuratrix.exe, its windows found by process and caption, and messages sent across the
// process boundary with a bound on every wait.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempFolder.h"

namespace mxtest {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

// Polls until the condition holds or the time is up; returns the condition's last value.
bool WaitUntil(const std::function<bool()>& condition, Duration timeout = 5000ms);

// A fresh working folder for one run of the program, removed afterwards (in Wine's Temp folder).
class Workspace : public mx::test::TempFolder {
public:
    const std::filesystem::path& Dir() const { return Path(); }
};

// The catalogue of the file-format illustration: Length (m, km, in) and Temperature (K, degC,
// degF), Temperature the default category, written with CR LF line ends.
std::string SmallCatalogue();

struct MessageBoxText {
    HWND hwnd = nullptr;
    std::string caption;
    std::string text;
};

// Mensuratrix.exe (the path in MX_PROGRAM) running in a workspace; ended if still running
// when the object goes.
class Program {
public:
    explicit Program(const Workspace& workspace);
    // Another copy of the program, for instance one placed in the workspace.
    Program(const Workspace& workspace, const std::string& programPath);
    // The program started in a folder of its own choosing.
    Program(const std::filesystem::path& folder, const std::string& programPath);
    // The program started by its path in UTF-16, in a folder whose name any code page may
    // lack; arguments follow the quoted program path on the command line.
    static std::unique_ptr<Program> StartWide(const std::filesystem::path& folder,
                                              const std::filesystem::path& program);
    // A program that another process (cmd's start) started, known by its process id.
    static std::unique_ptr<Program> Adopt(DWORD processId);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_process.hProcess != nullptr; }
    DWORD Id() const { return m_process.dwProcessId; }

    // A visible top-level window of the program with this caption, or null.
    HWND FindWindow(std::string_view caption) const;
    HWND WaitForWindow(std::string_view caption, Duration timeout = 10000ms) const;
    // The converter window, found visible or not.
    HWND MainWindow() const;
    // A message box (a dialog with a text and no other framework window) shown by the program.
    std::optional<MessageBoxText> WaitForMessageBox(Duration timeout = 10000ms) const;
    // How many message boxes of the program are on the screen now.
    int MessageBoxCount() const;

    // Waits for the process to end; the exit status, or nothing when it is still running.
    std::optional<DWORD> WaitForExit(Duration timeout = 10000ms);

private:
    Program() = default;
    PROCESS_INFORMATION m_process{};
};

// The program under test (MX_PROGRAM), a Windows path.
std::string ProgramPath();

// Cross-process calls, each bounded (SMTO_ABORTIFHUNG); a timeout fails the current test.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
void Post(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
std::string Text(HWND hwnd);
std::string ClassName(HWND hwnd);
std::vector<std::string> ComboItems(HWND combo);
std::vector<std::string> ListItems(HWND list);
HWND Item(HWND dialog, int id);

// Waits until every message posted to the program's thread so far has been handled: a
// harmless EM_SETLIMITTEXT posted behind them is seen to take effect.
void Settle(HWND edit);

// Keyboard input as the dialog manager receives it: the focus set with WM_NEXTDLGCTL, then
// WM_KEYDOWN (and WM_CHAR where a key types a character) posted to the focused control.
void FocusControl(HWND dialog, HWND control);
void PostKey(HWND target, UINT vk);
void TypeText(HWND edit, std::string_view text);
// The control that has the keyboard focus in the program's thread.
HWND FocusedWindow(HWND anyWindowOfThread);

// The clipboard, opened by the driver: text in, and the CF_TEXT block's bytes out.
bool SetClipboardText(std::string_view text);
// The bytes as they stand, without a terminating NUL: what a careless program may leave.
bool SetClipboardBytes(std::string_view bytes);
bool ClearClipboard();
// The clipboard's text in UTF-16 (CF_UNICODETEXT), in and out, as programs of today hand it over.
bool SetClipboardUnicode(std::wstring_view text);
std::optional<std::wstring> ClipboardUnicode();
struct ClipboardBlock {
    std::string bytes; // the whole block, as big as the system says it is
};
std::optional<ClipboardBlock> ClipboardText();

// The screen position of the first icon in the notification area that Wine shows in a window
// of its own when there is no desktop; nothing while that window is hidden (it has no icons).
std::optional<POINT> FirstTrayIcon();
// A visible top-level window of the process with the class name (the last one found), or null:
// a popup menu ("#32768"), a dropped combo list ("ComboLBox").
HWND VisibleWindowOfClass(DWORD process, const char* className);

// Registers this driver as the open command of .html pages while it lives, so that the page
// the program asks the shell to open is recorded (PAGE.opened holds PAGE) instead of shown.
class PageOpener {
public:
    PageOpener();
    ~PageOpener();
    PageOpener(const PageOpener&) = delete;
    PageOpener& operator=(const PageOpener&) = delete;
};

// The Unix path of a Windows path under Wine; empty where there is none.
std::string UnixPath(const std::string& windowsPath);
// A command of the Unix side (xdotool) run from inside Wine, waited for.
bool RunUnix(const std::string& commandLine, Duration timeout = 10000ms);

// Converts text from the window system's UTF-16 to the program's single-byte text.
std::string Narrow(std::wstring_view text);

} // namespace mxtest

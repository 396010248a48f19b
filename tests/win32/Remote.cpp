// Process, window, keyboard and clipboard helpers of the Win32 test driver.
#include "tests/win32/Remote.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace mxtest {

namespace {

// Applies to each message sent to the program. Together with SMTO_ABORTIFHUNG it keeps a hung
// program from blocking the driver for good.
constexpr UINT kSendTimeoutMs = 5000;
// These dialogs have the window class #32770 in common with message boxes, so IsMessageBox tells
// them apart by caption. A dialog of the program whose caption is not listed here counts as a
// message box.
constexpr std::array<std::string_view, 5> kProgramDialogs = {
    "The Mensuratrix", "About Mensuratrix", "Physical constants", "Astronomical constants",
    "SI Prefixes"};

// EnumWindows hands its callback a single LPARAM, so the query (pid, accept) and the answer
// (found) travel together in one struct.
struct WindowSearch {
    DWORD pid = 0;
    std::function<bool(HWND)> accept;
    HWND found = nullptr;
};

BOOL CALLBACK VisitTopLevel(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    // The process is compared first, so accept sees only windows of the wanted process. Returning
    // FALSE ends the enumeration, which makes found the first window accepted.
    if (pid == search->pid && search->accept(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindTopLevel(DWORD pid, std::function<bool(HWND)> accept) {
    WindowSearch search{pid, std::move(accept), nullptr};
    // EnumWindows calls back before it returns, so a pointer to the local search stays valid
    // throughout.
    EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    // Walks the direct children in Z order; windows nested deeper are not visited.
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, Duration timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The condition is tested before the clock, so it runs at least once even with a timeout
        // of zero. The time it takes itself is not cut short, so a slow condition can go past the
        // deadline.
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
}

// The code page is fixed at 1252, so results do not depend on the system's settings. The first
// conversion measures and the second fills. Empty text returns early because WideCharToMultiByte
// treats a length of 0 as an error.
std::string Narrow(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int n = WideCharToMultiByte(1252, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                      0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(1252, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

// Read as value times factor plus offset, 100 degF is 100 * 0.5555556 + 255.3722 = 310.9278 K, and
// less 273.15 that is 37.7778 degC, the figure in OwnCopyTest. The order matters as well: counted
// from 0, Temperature is category 1, Celsius unit 1 and Fahrenheit unit 2, as that test numbers
// them.
std::string SmallCatalogue() {
    return "2 1\r\n"
           "@Length 3 0\r\n"
           "metre m 1 0\r\n"
           "kilometre km 1000 0\r\n"
           "international_inch in 0.0254 0\r\n"
           "@Temperature 3 1\r\n"
           "kelvin K 1 0\r\n"
           "degree_Celsius degC 1 273.15\r\n"
           "degree_Fahrenheit degF 0.5555556 255.3722\r\n";
}

// Program

std::string ProgramPath() {
    const char* program = std::getenv("MX_PROGRAM");
    // An unset variable becomes an empty path, which the constructor reports; a std::string must
    // not be built from a null pointer.
    return program != nullptr ? program : "";
}

Program::Program(const Workspace& workspace) : Program(workspace, ProgramPath()) {}

Program::Program(const Workspace& workspace, const std::string& programPath)
    : Program(workspace.Dir(), programPath) {}

// The other public ways in with a path or workspace end here. A failed start is recorded as a test
// failure and leaves m_process zeroed, so the object can still be destroyed; callers have to check
// that the program started before they use it.
Program::Program(const std::filesystem::path& folder, const std::string& programPath) {
    if (programPath.empty()) {
        ADD_FAILURE() << "MX_PROGRAM names no program";
        return;
    }
    const char* program = programPath.c_str();
    // The quotes keep a path with spaces together as one argument. The string is not const because
    // CreateProcess takes a writable command line.
    std::string commandLine = "\"" + programPath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // This becomes the current directory of the new process and need not be where the program
    // lies: PackageTest starts the unpacked program from an unrelated folder this way.
    const std::string dir = folder.string();
    if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        dir.c_str(), &startup, &m_process)) {
        ADD_FAILURE() << "cannot start " << program << ": error " << GetLastError();
        m_process = {};
        return;
    }
    // Returns once the program waits for input, or after 10 seconds. The result is not looked at,
    // so callers still have to wait for the window they need.
    WaitForInputIdle(m_process.hProcess, 10000);
}

// The UTF-16 twin of the constructor, for paths that the ANSI code page cannot express. The result
// is never null: after a failed start it holds an object without a process.
std::unique_ptr<Program> Program::StartWide(const std::filesystem::path& folder,
                                            const std::filesystem::path& program) {
    std::unique_ptr<Program> started(new Program);
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, folder.wstring().c_str(), &startup, &started->m_process)) {
        ADD_FAILURE() << "cannot start the program: error " << GetLastError();
        started->m_process = {};
        return started;
    }
    WaitForInputIdle(started->m_process.hProcess, 10000);
    return started;
}

// Takes over a process that the driver has only the id of. The rights cover waiting, the
// destructor's TerminateProcess and GetExitCodeProcess. If the process cannot be opened, handle
// and id stay 0 and no test failure is recorded. The destructor ends an adopted process like a
// started one.
std::unique_ptr<Program> Program::Adopt(DWORD processId) {
    std::unique_ptr<Program> adopted(new Program);
    adopted->m_process.hProcess =
        OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, processId);
    adopted->m_process.dwProcessId = adopted->m_process.hProcess != nullptr ? processId : 0;
    return adopted;
}

Program::~Program() {
    if (m_process.hProcess == nullptr) {
        return;
    }
    // A wait of 0 ms only asks whether the process still runs. TerminateProcess returns before the
    // process is gone, hence the second wait, after which its files and folder are normally free
    // again.
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, 5000);
    }
    // An adopted process has no thread handle.
    if (m_process.hThread != nullptr) {
        CloseHandle(m_process.hThread);
    }
    CloseHandle(m_process.hProcess);
}

HWND Program::FindWindow(std::string_view caption) const {
    return FindTopLevel(
        Id(), [caption](HWND hwnd) { return IsWindowVisible(hwnd) && Text(hwnd) == caption; });
}

HWND Program::WaitForWindow(std::string_view caption, Duration timeout) const {
    HWND found = nullptr;
    // The condition also stores what it finds, so found is the window on success and null after a
    // timeout.
    WaitUntil([&] { return (found = FindWindow(caption)) != nullptr; }, timeout);
    return found;
}

// Looks once, without waiting, and does not ask for visibility, so unlike FindWindow it also finds
// the main window while it is hidden. The class check rules out other windows with the same
// caption.
HWND Program::MainWindow() const {
    return FindTopLevel(Id(), [](HWND hwnd) {
        return ClassName(hwnd) == "#32770" && Text(hwnd) == "The Mensuratrix";
    });
}

namespace {
// Decides by exclusion: a visible #32770 window captioned "SI Prefixes" is the program's own
// dialog, while one with an unlisted caption is taken for a message box.
bool IsMessageBox(HWND hwnd) {
    if (!IsWindowVisible(hwnd) || ClassName(hwnd) != "#32770") {
        return false;
    }
    const std::string caption = Text(hwnd);
    return std::find(kProgramDialogs.begin(), kProgramDialogs.end(), caption) ==
           kProgramDialogs.end();
}
} // namespace

std::optional<MessageBoxText> Program::WaitForMessageBox(Duration timeout) const {
    HWND box = nullptr;
    if (!WaitUntil([&] { return (box = FindTopLevel(Id(), IsMessageBox)) != nullptr; }, timeout)) {
        return std::nullopt;
    }
    MessageBoxText result{box, Text(box), {}};
    for (HWND child : Children(box)) {
        const auto style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        // The icon of a message box is a Static control too. The type is only part of the style
        // bits, so it is masked out before the comparison. If several text controls have text, the
        // last one wins.
        if (ClassName(child) == "Static" && (style & SS_TYPEMASK) != SS_ICON) {
            const std::string text = Text(child);
            if (!text.empty()) {
                result.text = text;
            }
        }
    }
    return result;
}

int Program::MessageBoxCount() const {
    int count = 0;
    FindTopLevel(Id(), [&count](HWND hwnd) {
        count += IsMessageBox(hwnd) ? 1 : 0;
        // Refusing each window keeps the enumeration going to the end, so all of them are counted;
        // FindTopLevel's own result is of no use here.
        return false;
    });
    return count;
}

// An empty result means either that there is no process or that it still runs after the timeout.
// The handle stays open, so the call can be repeated.
std::optional<DWORD> Program::WaitForExit(Duration timeout) {
    if (m_process.hProcess == nullptr ||
        WaitForSingleObject(m_process.hProcess, static_cast<DWORD>(timeout.count())) !=
            WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD status = 0;
    GetExitCodeProcess(m_process.hProcess, &status);
    return status;
}

// Messages

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // The return value 0 means that the message failed or timed out; the window's answer arrives
    // in result. Since 0 can also be a proper answer, only the recorded test failure tells the two
    // apart for a caller.
    if (SendMessageTimeoutA(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                            &result) == 0) {
        ADD_FAILURE() << "message 0x" << std::hex << message << " to " << hwnd
                      << " timed out or failed";
        return 0;
    }
    return static_cast<LRESULT>(result);
}

// Returns before the program has handled the message. Use Settle before reading what the message
// changed.
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PostMessageA(hwnd, message, wParam, lParam)) {
        ADD_FAILURE() << "cannot post message 0x" << std::hex << message;
    }
}

std::string Text(HWND hwnd) {
    // In UTF-16, then as the program's Windows-1252: what the window shows, whatever the
    // driver's own ANSI code page.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &length)) {
        ADD_FAILURE() << "WM_GETTEXTLENGTH timed out";
        return {};
    }
    if (length == 0) {
        return {};
    }
    // WM_GETTEXT counts the terminator in the buffer size but not in its answer: "100" needs 4
    // units and reports 3. The resize below drops the rest, and leaves nothing if the second
    // message fails.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, kSendTimeoutMs, &copied);
    text.resize(std::min<std::size_t>(copied, text.size()));
    return Narrow(text);
}

std::string ClassName(HWND hwnd) {
    std::array<char, 64> name{};
    GetClassNameA(hwnd, name.data(), static_cast<int>(name.size()));
    return name.data();
}

namespace {
// The entries of a list or of a combo box's list, by their count, length and text messages.
// Across processes Wine answers the text request in UTF-16 whatever the caller's kind.
std::vector<std::string> Items(HWND control, UINT countMessage, UINT lengthMessage,
                               UINT textMessage) {
    std::vector<std::string> items;
    // An error answer is -1, so the loop then does not run and the list comes back empty.
    const auto count = Send(control, countMessage);
    for (LRESULT i = 0; i < count; ++i) {
        const auto length = Send(control, lengthMessage, static_cast<WPARAM>(i));
        std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(control, textMessage, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, kSendTimeoutMs,
                            &copied);
        // An error answer of -1 turns into a huge unsigned number; the minimum keeps the size
        // within the buffer.
        text.resize(std::min<std::size_t>(copied, text.size()));
        items.push_back(Narrow(text));
    }
    return items;
}
} // namespace

std::vector<std::string> ComboItems(HWND combo) {
    return Items(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

std::vector<std::string> ListItems(HWND list) {
    return Items(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

HWND Item(HWND dialog, int id) {
    return GetDlgItem(dialog, id);
}

// Uses the edit control's text limit as a marker. Posted messages are handled in order, so once
// the limit reads back as the marker, what was posted earlier to that thread has been taken from
// the queue. The window must be an edit control, and it keeps the marker as its limit.
void Settle(HWND edit) {
    static UINT marker = 0x7FFF0000;
    // Alternates between two values: the first call posts 0x7FFF0001, the second 0x7FFF0000. With
    // one fixed value, a second call on the same edit would find its marker already there and not
    // wait.
    marker = marker == 0x7FFF0000 ? 0x7FFF0001 : 0x7FFF0000;
    const UINT expected = marker;
    Post(edit, EM_SETLIMITTEXT, expected, 0);
    if (!WaitUntil([&] { return static_cast<UINT>(Send(edit, EM_GETLIMITTEXT)) == expected; })) {
        ADD_FAILURE() << "the program did not get through its posted messages";
    }
}

void FocusControl(HWND dialog, HWND control) {
    // TRUE says that wParam is a window handle. The dialog moves the focus in its own thread,
    // which SetFocus cannot do from another process.
    Send(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void PostKey(HWND target, UINT vk) {
    const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    // The low word is the repeat count and the scan code starts at bit 16. Return, with scan code
    // 0x1C, gives 0x001C0001 here; the key-up adds bits 30 and 31 (was down, is released) for
    // 0xC01C0001.
    Post(target, WM_KEYDOWN, vk, static_cast<LPARAM>(1u | (scan << 16)));
    // For these two keys the character code equals the virtual key code (13 and 27), so vk serves
    // for WM_CHAR as well.
    if (vk == VK_RETURN || vk == VK_ESCAPE) {
        Post(target, WM_CHAR, vk, static_cast<LPARAM>(1u | (scan << 16)));
    }
    Post(target, WM_KEYUP, vk, static_cast<LPARAM>(1u | (scan << 16) | (3u << 30)));
}

void TypeText(HWND edit, std::string_view text) {
    for (const char c : text) {
        // The cast stops a signed char from being sign-extended: the degree sign 0xB0 must arrive
        // as 176.
        Post(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
}

HWND FocusedWindow(HWND anyWindowOfThread) {
    // GetFocus knows only the calling thread's own input state, so the focus is asked of the
    // thread that owns the given window. The result is null if that thread has no focus or cannot
    // be queried.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(anyWindowOfThread, nullptr);
    if (!GetGUIThreadInfo(thread, &info)) {
        return nullptr;
    }
    return info.hwndFocus;
}

// Clipboard

namespace {

// The clipboard is shared with the program: a busy moment is waited out.
bool OpenClipboardSoon() {
    return WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 3000ms);
}

} // namespace

bool SetClipboardText(std::string_view text) {
    // The terminator is part of the block, so "37.7778" takes 8 bytes.
    return SetClipboardBytes(std::string(text) + '\0');
}

// Puts the bytes on the clipboard exactly as given, without adding a terminator; SetClipboardText
// brings its own.
bool SetClipboardBytes(std::string_view text) {
    if (!OpenClipboardSoon()) {
        return false;
    }
    // Drops every format of the previous copy, so that no older text in another format stays
    // beside the new one.
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    bool ok = false;
    if (block != nullptr) {
        auto* bytes = static_cast<char*>(GlobalLock(block));
        std::copy(text.begin(), text.end(), bytes);
        GlobalUnlock(block);
        ok = SetClipboardData(CF_TEXT, block) != nullptr;
        // After a successful SetClipboardData the block belongs to the system and must not be
        // freed; only a refused one is still ours.
        if (!ok) {
            GlobalFree(block);
        }
    }
    CloseClipboard();
    return ok;
}

bool SetClipboardUnicode(std::wstring_view text) {
    if (!OpenClipboardSoon()) {
        return false;
    }
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    bool ok = false;
    if (block != nullptr) {
        auto* units = static_cast<wchar_t*>(GlobalLock(block));
        std::copy(text.begin(), text.end(), units);
        units[text.size()] = L'\0';
        GlobalUnlock(block);
        ok = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        if (!ok) {
            GlobalFree(block);
        }
    }
    CloseClipboard();
    return ok;
}

std::optional<std::wstring> ClipboardUnicode() {
    if (!OpenClipboardSoon()) {
        return std::nullopt;
    }
    std::optional<std::wstring> result;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Copies up to the terminator while the block is locked. The handle remains the
            // clipboard's, so it is unlocked but not freed.
            result = std::wstring(units);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return result;
}

bool ClearClipboard() {
    if (!OpenClipboardSoon()) {
        return false;
    }
    const bool ok = EmptyClipboard() != FALSE;
    CloseClipboard();
    return ok;
}

std::optional<ClipboardBlock> ClipboardText() {
    if (!OpenClipboardSoon()) {
        return std::nullopt;
    }
    std::optional<ClipboardBlock> result;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        // Takes the size of the whole block instead of stopping at the terminator, so a test can
        // check the terminator and whatever follows it.
        const SIZE_T size = GlobalSize(data);
        if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
            result = ClipboardBlock{std::string(bytes, size)};
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return result;
}

namespace {

void SetClassDefault(const char* key, const std::string& value) {
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                        nullptr) == ERROR_SUCCESS) {
        // A null value name sets the key's default value, and the size of a REG_SZ includes its
        // terminator.
        RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(handle);
    }
}

} // namespace

HWND VisibleWindowOfClass(DWORD process, const char* className) {
    HWND found = nullptr;
    // Each search resumes behind the previous window. The loop does not stop at a match, so the
    // last visible window of the process is returned.
    for (HWND w = FindWindowExA(nullptr, nullptr, className, nullptr); w != nullptr;
         w = FindWindowExA(nullptr, w, className, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == process && IsWindowVisible(w)) {
            found = w;
        }
    }
    return found;
}

std::optional<POINT> FirstTrayIcon() {
    const HWND tray = FindWindowA(nullptr, "Wine System Tray");
    if (tray == nullptr || !IsWindowVisible(tray)) {
        return std::nullopt;
    }
    // The icons sit in square cells as high as the window's client area.
    RECT client{};
    GetClientRect(tray, &client);
    // Half a cell in both directions is the middle of the first icon: a client area 24 pixels high
    // gives (12, 12), which is then turned into screen coordinates.
    POINT centre{client.bottom / 2, client.bottom / 2};
    ClientToScreen(tray, &centre);
    return centre;
}

// Makes the running test driver the handler for .html pages: opening one starts the driver with
// --record-page and the page's path. The association lasts as long as this object, so it must
// exist before the program opens its help page.
PageOpener::PageOpener() {
    std::array<char, MAX_PATH + 1> driver{};
    GetModuleFileNameA(nullptr, driver.data(), static_cast<DWORD>(driver.size()));
    SetClassDefault(".html", "MxTestPage");
    SetClassDefault("MxTestPage\\shell\\open\\command",
                    "\"" + std::string(driver.data()) + "\" --record-page \"%1\"");
}

PageOpener::~PageOpener() {
    // The command lies several keys below MxTestPage, so the whole tree has to be deleted.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "MxTestPage");
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ".html");
}

// Wine's own export (the result is the process heap's).
std::string UnixPath(const std::string& windowsPath) {
    using Convert = char*(CDECL*)(LPCWSTR);
    const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    // Windows itself has no such export, so the result there is empty.
    if (convert == nullptr) {
        return {};
    }
    // Widens char by char, which is right for ASCII paths.
    const std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* unixPath = convert(wide.c_str());
    if (unixPath == nullptr) {
        return {};
    }
    std::string result(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

bool RunUnix(const std::string& command, Duration timeout) {
    // A Unix process started from Wine has no handle to wait on: the shell that runs the
    // command leaves its exit status in a file when it is done.
    static int runs = 0;
    std::array<char, MAX_PATH + 1> temp{};
    GetTempPathA(static_cast<DWORD>(temp.size()), temp.data());
    // The process id and the counter keep parallel drivers and successive runs apart. Process ids
    // are reused, so a leftover file is deleted first; otherwise its old status would end the wait
    // at once.
    const std::string marker = std::string(temp.data()) + "mx-e2e-unix-" +
                               std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(++runs) + ".status";
    DeleteFileA(marker.c_str());
    const std::string unixMarker = UnixPath(marker);
    if (unixMarker.empty()) {
        ADD_FAILURE() << "no Unix path for " << marker;
        return false;
    }
    // The command stands inside double quotes, so it must not contain any itself. $? is the status
    // of its last part.
    std::string line = "Z:\\bin\\sh -c \"" + command + "; echo $? > '" + unixMarker + "'\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "cannot run " << command << ": error " << GetLastError();
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::string status;
    const bool ended = WaitUntil(
        [&] {
            // The shell creates the file before echo writes to it, so the wait is for a readable
            // line and not just for the file.
            std::ifstream in(marker);
            return static_cast<bool>(std::getline(in, status));
        },
        timeout);
    DeleteFileA(marker.c_str());
    if (!ended) {
        ADD_FAILURE() << command << " did not end in time";
        return false;
    }
    // A status other than 0 returns false without recording a test failure, which leaves the
    // verdict to the caller.
    return status == "0";
}

} // namespace mxtest

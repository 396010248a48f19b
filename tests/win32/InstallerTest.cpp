// The per-user installer (MX_INSTALLER names it) in a fresh Wine prefix: a silent install needs
// no administrator and writes only the user's folders and registry, the Start-menu entry starts
// the program in its own folder, where it finds its files, and a silent uninstall removes what
// was installed and keeps the user's start-up mode unless asked to remove it too.
#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdlib>
#include <fstream>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

const wchar_t* const kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Mensuratrix";

std::filesystem::path KnownFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
    return path;
}

std::optional<DWORD> RunAndWait(const std::wstring& commandLine, DWORD timeoutMs = 60000) {
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return std::nullopt;
    }
    std::optional<DWORD> status;
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        status = code;
    } else {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

std::optional<std::wstring> RegistryText(HKEY root, const wchar_t* key, const wchar_t* value) {
    wchar_t data[1024] = {};
    DWORD size = sizeof data;
    if (RegGetValueW(root, key, value, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(data);
}

bool KeyExists(HKEY root, const wchar_t* key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(root, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(handle);
    return true;
}

struct Shortcut {
    std::filesystem::path target;
    std::filesystem::path workingFolder;
};

std::optional<Shortcut> ReadShortcut(const std::filesystem::path& link) {
    IShellLinkW* shellLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shellLink)))) {
        return std::nullopt;
    }
    std::optional<Shortcut> result;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(link.wstring().c_str(), STGM_READ))) {
            wchar_t target[MAX_PATH] = {};
            wchar_t folder[MAX_PATH] = {};
            shellLink->GetPath(target, MAX_PATH, nullptr, 0);
            shellLink->GetWorkingDirectory(folder, MAX_PATH);
            result = Shortcut{target, folder};
        }
        file->Release();
    }
    shellLink->Release();
    return result;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        const char* installer = std::getenv("MX_INSTALLER");
        if (installer == nullptr || *installer == '\0') {
            GTEST_SKIP() << "MX_INSTALLER names no installer";
        }
        m_installer = installer;
        CoInitialize(nullptr);
        m_folder = KnownFolder(CSIDL_LOCAL_APPDATA) / L"Programs" / L"Mensuratrix";
        m_link = KnownFolder(CSIDL_PROGRAMS) / L"The Mensuratrix.lnk";
    }
    void TearDown() override { CoUninitialize(); }

    void Install() {
        ASSERT_EQ(RunAndWait(L"\"" + m_installer.wstring() + L"\" /S"), std::optional<DWORD>(0));
    }
    // The uninstaller runs a copy of itself from the Temp folder and returns at once: done when
    // its entry in the Apps list is gone.
    void Uninstall(const std::wstring& options) {
        ASSERT_TRUE(RunAndWait(L"\"" + (m_folder / L"Uninstall.exe").wstring() + L"\" " + options)
                        .has_value());
        ASSERT_TRUE(WaitUntil([] { return !KeyExists(HKEY_CURRENT_USER, kUninstallKey); }, 30000ms))
            << "the uninstaller did not finish";
        WaitUntil([&] { return !std::filesystem::exists(m_folder / L"Uninstall.exe"); }, 10000ms);
    }

    std::filesystem::path m_installer;
    std::filesystem::path m_folder;
    std::filesystem::path m_link;
};

TEST_F(Installer, SilentInstallStartFromTheStartMenuAndUninstall) {
    Install();
    for (const wchar_t* name :
         {L"Mensuratrix.exe", L"ConvData.Dat", L"ConvStat.Dat", L"Mensuratrix.html", L"README.txt",
          L"LICENSE.txt", L"Uninstall.exe"}) {
        EXPECT_TRUE(std::filesystem::exists(m_folder / name)) << m_folder / name;
    }
    EXPECT_EQ(ReadFile(m_folder / L"ConvStat.Dat"), "0");

    // Listed in the user's Apps list, and nowhere that needs an administrator.
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kUninstallKey, L"DisplayName"),
              std::optional<std::wstring>(L"The Mensuratrix"));
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kUninstallKey, L"UninstallString"),
              std::optional<std::wstring>(L"\"" + (m_folder / L"Uninstall.exe").wstring() + L"\""));
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kUninstallKey, L"InstallLocation"),
              std::optional<std::wstring>(m_folder.wstring()));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));

    // The Start-menu entry: the program, started in its own folder.
    const auto shortcut = ReadShortcut(m_link);
    ASSERT_TRUE(shortcut.has_value()) << "no Start-menu entry " << m_link;
    EXPECT_EQ(shortcut->target, m_folder / L"Mensuratrix.exe");
    EXPECT_EQ(shortcut->workingFolder, m_folder);

    // Started as the Start menu starts it: by the shortcut itself.
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    const std::wstring link = m_link.wstring();
    execute.lpFile = link.c_str();
    execute.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteExW(&execute)) << "error " << GetLastError();
    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (main = FindWindowW(L"#32770", L"The Mensuratrix")) != nullptr; }, 15000ms));
    if (execute.hProcess != nullptr) {
        CloseHandle(execute.hProcess);
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(main, &processId);
    const auto program = Program::Adopt(processId);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    Settle(Item(main, IDC_INPUT));
    EXPECT_EQ(program->MessageBoxCount(), 0);
    EXPECT_GT(ComboItems(Item(main, IDC_CATEGORY)).size(), 10u);
    Send(main, WM_COMMAND, MAKEWPARAM(ID_RUN_MINIMIZED, 0), 0);
    Post(main, WM_CLOSE);
    EXPECT_EQ(program->WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(ReadFile(m_folder / L"ConvStat.Dat"), "1");

    // Uninstalled silently: what was installed goes, the user's start-up mode stays.
    Uninstall(L"/S");
    EXPECT_FALSE(std::filesystem::exists(m_link));
    for (const wchar_t* name : {L"Mensuratrix.exe", L"ConvData.Dat", L"Mensuratrix.html",
                                L"README.txt", L"LICENSE.txt", L"Uninstall.exe"}) {
        EXPECT_FALSE(std::filesystem::exists(m_folder / name)) << m_folder / name;
    }
    EXPECT_EQ(ReadFile(m_folder / L"ConvStat.Dat"), "1");

    // Installed again, the mode is kept; a catalogue the user changed survives an uninstall;
    // asked to, the uninstaller removes the user's files and the folder too.
    Install();
    EXPECT_EQ(ReadFile(m_folder / L"ConvStat.Dat"), "1");
    Uninstall(L"/S");
    Install();
    {
        std::ofstream changed(m_folder / L"ConvData.Dat", std::ios::binary | std::ios::app);
        changed << "\r\n";
    }
    Uninstall(L"/S");
    EXPECT_TRUE(std::filesystem::exists(m_folder / L"ConvData.Dat"));
    Install();
    Uninstall(L"/S /REMOVEUSERFILES");
    EXPECT_FALSE(std::filesystem::exists(m_folder));
}

} // namespace
} // namespace mxtest

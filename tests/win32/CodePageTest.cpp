// The program's Windows-1252 texts under any ANSI code page. Code pages 936 (Chinese) and 932
// (Japanese) take the catalogue's no-break space (0xA0) and micro sign (0xB5) as lead bytes of
// two-byte characters, so ANSI calls would garble them; ctest runs this group under 1252, 936
// and 932 (LC_ALL), and MX_EXPECTED_ACP says which one the driver must find itself in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

std::string CodePageCatalogue() {
    return "2 1\r\n"
           "@Length 2 1\r\n"
           "micrometre \xB5m 1e-6 0\r\n"
           "metre m 1 0\r\n"
           "@Specific\xA0heat\xA0\x63\x61pacity 2 0\r\n"
           "joule_per_kilogram_kelvin J/(kg\xB7K) 1 0\r\n"
           "kilojoule_per_kilogram_kelvin kJ/(kg\xB7K) 1000 0\r\n";
}

// The test's own file work in UTF-16 too: the C++ library's narrow paths go through the
// driver's ANSI code page.
void MakeFolder(const std::filesystem::path& folder) {
    CreateDirectoryW(folder.wstring().c_str(), nullptr);
}

void WriteWide(const std::filesystem::path& path, std::string_view bytes) {
    const HANDLE file = CreateFileW(path.wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::optional<std::string> ReadWide(const std::filesystem::path& path) {
    const HANDLE file = CreateFileW(path.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::string bytes(4096, '\0');
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

// Removes a folder of such names, before the workspace's own narrow clean-up sees it.
void RemoveWide(const std::filesystem::path& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder / L"*").wstring().c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                RemoveWide(folder / name);
            } else {
                DeleteFileW((folder / name).wstring().c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.wstring().c_str());
}

struct WideFolderCleanUp {
    std::filesystem::path folder;
    ~WideFolderCleanUp() { RemoveWide(folder); }
};

class CodePage : public Session {
protected:
    void SetUp() override {
        if (const char* expected = std::getenv("MX_EXPECTED_ACP")) {
            ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)))
                << "Wine did not take the code page from LC_ALL";
        }
    }
};

TEST_F(CodePage, CategoryAndUnitTextsShowAsTheCatalogueWritesThem) {
    Start(std::string("0"), CodePageCatalogue());
    Settle();
    EXPECT_EQ(ComboItems(Control(IDC_CATEGORY)),
              (std::vector<std::string>{"Length", "Specific\xA0heat\xA0\x63\x61pacity"}));
    EXPECT_EQ(Text(Control(IDC_CATEGORY)), "Specific\xA0heat\xA0\x63\x61pacity");
    EXPECT_EQ(ComboItems(Control(IDC_FROM_UNIT)),
              (std::vector<std::string>{"joule per kilogram kelvin (J/(kg\xB7K))",
                                        "kilojoule per kilogram kelvin (kJ/(kg\xB7K))"}));
    // In UTF-16, as any other program reads the window: the letters themselves.
    wchar_t wide[64] = {};
    SendMessageW(Control(IDC_CATEGORY), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(wide));
    EXPECT_EQ(std::wstring(wide), L"Specific\u00A0heat\u00A0\x63\x61pacity");
    Choose(IDC_CATEGORY, 0);
    EXPECT_EQ(ComboItems(Control(IDC_FROM_UNIT)),
              (std::vector<std::string>{"micrometre (\xB5m)", "metre (m)"}));
}

TEST_F(CodePage, AMicroSignPastedSelectsItsUnitAndTheResultIsCopiedBack) {
    Start(std::string("0"), CodePageCatalogue());
    Settle();
    ASSERT_TRUE(SetClipboardUnicode(L"12 \u00B5m"));
    Click(IDC_PASTE);
    Settle();
    EXPECT_EQ(Selection(IDC_CATEGORY), 0);
    EXPECT_EQ(Selection(IDC_FROM_UNIT), 0);
    EXPECT_EQ(Text(Control(IDC_FROM_UNIT)), "micrometre (\xB5m)");
    EXPECT_EQ(Input(), "12");
    EXPECT_EQ(Result(), "1.2e-005");
    Click(IDC_COPY);
    EXPECT_EQ(ClipboardUnicode(), std::optional<std::wstring>(L"1.2e-005"));
    EXPECT_EQ(Exit(), std::optional<DWORD>(0));
}

// A folder named in letters that codes pages 936 and 932 lack: the program finds its files
// beside it from another working folder, and F1 opens the help page there.
TEST(CodePageFolder, ProgramInAFolderOfAnyLettersFindsItsFilesAndItsHelpPage) {
    if (const char* expected = std::getenv("MX_EXPECTED_ACP")) {
        ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
    }
    Workspace workspace;
    const auto home = workspace.Dir() / L"Zo\u00EB \u00B5 \u00C6r\u00F8";
    const auto start = workspace.Dir() / L"elsewhere";
    const WideFolderCleanUp cleanUp{home};
    MakeFolder(home);
    MakeFolder(start);
    ASSERT_TRUE(CopyFileW(std::filesystem::path(ProgramPath()).wstring().c_str(),
                          (home / L"Mensuratrix.exe").wstring().c_str(), FALSE))
        << "error " << GetLastError()
        << " (Wine names files in the Unix locale's character set: is the locale installed?)";
    WriteWide(home / L"ConvData.Dat", CodePageCatalogue());
    WriteWide(home / L"ConvStat.Dat", "0");
    WriteWide(home / L"Mensuratrix.html", "<html></html>");

    const PageOpener opener;
    const auto program = Program::StartWide(start, home / "Mensuratrix.exe");
    ASSERT_TRUE(program->Started());
    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (main = program->MainWindow()) != nullptr; }, 10000ms));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    Settle(Item(main, IDC_INPUT));
    EXPECT_EQ(program->MessageBoxCount(), 0);
    EXPECT_EQ(ComboItems(Item(main, IDC_CATEGORY)).size(), 2u);

    // What F1 and the Help button send.
    Post(main, WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
    const auto opened = home / L"Mensuratrix.html.opened";
    std::optional<std::string> page;
    ASSERT_TRUE(WaitUntil([&] { return (page = ReadWide(opened)).has_value(); }))
        << "the help page was not opened";
    const std::u8string expected = (home / L"Mensuratrix.html").u8string();
    EXPECT_EQ(*page, std::string(expected.begin(), expected.end()));
    EXPECT_EQ(program->MessageBoxCount(), 0) << "Failed to launch help.";

    Send(main, WM_COMMAND, MAKEWPARAM(ID_RUN_MINIMIZED, 0), 0);
    Post(main, WM_CLOSE);
    EXPECT_EQ(program->WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(ReadWide(home / L"ConvStat.Dat"), std::optional<std::string>("1"));
}

} // namespace
} // namespace mxtest

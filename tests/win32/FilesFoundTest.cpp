// Where the program finds ConvData.Dat and ConvStat.Dat: in the folder it is started in first,
// else beside the executable, and then both from the folder where the catalogue was found. A
// shortcut with an empty or other "Start in", Win+R with the full path, a console in another
// folder and cmd's start /d all start it in a folder that is not its own.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string OtherCatalogue() {
    return "1 0\r\n@Mass 2 0\r\ngram g 1 0\r\nkilogram kg 1000 0\r\n";
}

// The two folders of a start: the working folder and the executable's own.
struct Folders {
    std::wstring start;   // under the workspace
    std::wstring program; // under the workspace
    bool startHasCatalogue;
    bool startHasState;
    const char* name;
};

void PrintTo(const Folders& folders, std::ostream* os) {
    *os << folders.name;
}

class FilesFound : public ::testing::TestWithParam<Folders> {
protected:
    Workspace m_workspace;
};

// The start and the exit as the user sees them: no message box, the catalogue of the folder
// where one was found, and the mode chosen in the Run menu kept in that same folder.
TEST_P(FilesFound, CatalogueAndStateComeFromTheFolderWhereTheCatalogueWasFound) {
    const Folders& folders = GetParam();
    const auto start = m_workspace.Dir() / folders.start;
    const auto home = m_workspace.Dir() / folders.program;
    std::filesystem::create_directories(start);
    std::filesystem::create_directories(home);
    std::filesystem::copy_file(ProgramPath(), home / "Mensuratrix.exe",
                               std::filesystem::copy_options::overwrite_existing);
    WriteFile(home / "ConvData.Dat", SmallCatalogue());
    WriteFile(home / "ConvStat.Dat", "0");
    if (folders.startHasCatalogue) {
        WriteFile(start / "ConvData.Dat", OtherCatalogue());
    }
    if (folders.startHasState) {
        WriteFile(start / "ConvStat.Dat", "0");
    }
    const auto used = folders.startHasCatalogue ? start : home;
    const auto unused = folders.startHasCatalogue ? home : start;

    const auto program = Program::StartWide(start, home / "Mensuratrix.exe");
    ASSERT_TRUE(program->Started());
    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (main = program->MainWindow()) != nullptr; }, 10000ms));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    Settle(Item(main, IDC_INPUT));
    EXPECT_EQ(program->MessageBoxCount(), 0);
    const std::vector<std::string> categories =
        folders.startHasCatalogue ? std::vector<std::string>{"Mass"}
                                  : std::vector<std::string>{"Length", "Temperature"};
    EXPECT_EQ(ComboItems(Item(main, IDC_CATEGORY)), categories);

    Send(main, WM_COMMAND, MAKEWPARAM(ID_RUN_TRAYIZED, 0), 0);
    Post(main, WM_COMMAND, MAKEWPARAM(IDC_EXIT, BN_CLICKED),
         reinterpret_cast<LPARAM>(Item(main, IDC_EXIT)));
    EXPECT_EQ(program->WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(program->MessageBoxCount(), 0);
    EXPECT_EQ(ReadFile(used / "ConvStat.Dat"), "2");
    if (std::filesystem::exists(unused / "ConvStat.Dat")) {
        EXPECT_EQ(ReadFile(unused / "ConvStat.Dat"), "0") << "the other folder's state changed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FilesFound,
    ::testing::Values(
        Folders{L"elsewhere", L"program", false, false, "FromAnEmptyFolder"},
        Folders{L"elsewhere", L"program", false, true, "FromAFolderWithOnlyAStateFile"},
        Folders{L"elsewhere", L"program", true, true, "FromAFolderWithItsOwnCatalogue"},
        Folders{L"", L"program", false, false, "FromTheParentFolder"},
        Folders{L"Start in \u00C6r\u00F8", L"Program Files\\Zo\u00EB \u00DCnits", false, false,
                "IntoAPathWithSpacesAndNonAsciiLetters"},
        Folders{L"Start in \u00C6r\u00F8", L"Program Files\\Zo\u00EB \u00DCnits", true, true,
                "FromAPathWithSpacesAndNonAsciiLetters"}),
    [](const auto& param) { return std::string(param.param.name); });

// cmd's start /d, as a shortcut whose "Start in" names another folder starts a program.
TEST(FilesFoundByStart, StartWithAnotherWorkingFolderFindsTheFilesBesideTheExecutable) {
    Workspace workspace;
    const auto start = workspace.Dir() / L"Start in";
    const auto home = workspace.Dir() / L"Zo\u00EB's tools";
    std::filesystem::create_directories(start);
    std::filesystem::create_directories(home);
    std::filesystem::copy_file(ProgramPath(), home / "Mensuratrix.exe");
    WriteFile(home / "ConvData.Dat", SmallCatalogue());
    WriteFile(home / "ConvStat.Dat", "1");

    std::wstring line = L"cmd.exe /c start \"\" /d \"" + start.wstring() + L"\" \"" +
                        (home / "Mensuratrix.exe").wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION cmd{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &startup, &cmd));
    WaitForSingleObject(cmd.hProcess, 10000);
    CloseHandle(cmd.hThread);
    CloseHandle(cmd.hProcess);

    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (main = FindWindowW(L"#32770", L"The Mensuratrix")) != nullptr; }, 10000ms));
    DWORD processId = 0;
    GetWindowThreadProcessId(main, &processId);
    const auto program = Program::Adopt(processId);
    ASSERT_TRUE(program->Started());
    // Mode 1 from the state file beside the executable: it starts minimized, asking nothing.
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(main) != FALSE; }));
    EXPECT_EQ(program->MessageBoxCount(), 0);
    EXPECT_EQ(ComboItems(Item(main, IDC_CATEGORY)),
              (std::vector<std::string>{"Length", "Temperature"}));
    Send(main, WM_COMMAND, MAKEWPARAM(ID_RUN_NORMAL, 0), 0);
    Post(main, WM_CLOSE);
    EXPECT_EQ(program->WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(ReadFile(home / "ConvStat.Dat"), "0");
    EXPECT_FALSE(std::filesystem::exists(start / "ConvStat.Dat"));
}

} // namespace
} // namespace mxtest

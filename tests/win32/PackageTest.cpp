// The zip for users, unpacked (MX_PACKAGE names the folder): the program starts there with the
// shipped catalogue, finds its help page and writes its state file there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

TEST(Package, UnpackedProgramRunsWithTheShippedCatalogueAndItsHelpPage) {
    const char* folderName = std::getenv("MX_PACKAGE");
    if (folderName == nullptr || *folderName == '\0') {
        GTEST_SKIP() << "MX_PACKAGE names no unpacked package";
    }
    const std::filesystem::path folder(folderName);
    ASSERT_TRUE(std::filesystem::exists(folder / "README.txt"));
    {
        std::ifstream licence(folder / "LICENSE.txt", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(licence)),
                               std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("MIT License"), std::string::npos);
        EXPECT_NE(text.find("The Mensuratrix developers"), std::string::npos);
        EXPECT_NE(text.find("\r\n"), std::string::npos) << "Notepad needs CR LF line ends";
    }
    {
        // Shipped with the normal start-up mode, so that the first start asks nothing.
        std::ifstream shipped(folder / "ConvStat.Dat");
        std::string mode;
        std::getline(shipped, mode);
        EXPECT_EQ(mode, "0");
    }
    const PageOpener opener;
    Program program(folder, (folder / "Mensuratrix.exe").string());
    ASSERT_TRUE(program.Started());

    const HWND main = program.WaitForWindow("The Mensuratrix");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_FALSE(IsIconic(main));
    Settle(Item(main, IDC_INPUT));
    EXPECT_GT(ComboItems(Item(main, IDC_CATEGORY)).size(), 10u);
    EXPECT_NE(Send(Item(main, IDC_CATEGORY), CB_GETCURSEL), CB_ERR);
    EXPECT_FALSE(Text(Item(main, IDC_OUTPUT)).empty());

    Post(main, WM_COMMAND, ID_HELP, 0);
    const auto opened = folder / "Mensuratrix.html.opened";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(opened); }));
    std::ifstream in(opened);
    std::string page;
    std::getline(in, page);
    EXPECT_EQ(std::filesystem::path(page), folder / "Mensuratrix.html");

    Post(main, WM_COMMAND, IDC_EXIT, 0);
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
    std::ifstream state(folder / "ConvStat.Dat");
    std::string mode;
    std::getline(state, mode);
    EXPECT_EQ(mode, "0");
}

// As a shortcut with an empty "Start in" or Win+R starts it: in a folder that is not its own.
TEST(Package, UnpackedProgramStartedElsewhereUsesItsOwnFolder) {
    const char* folderName = std::getenv("MX_PACKAGE");
    if (folderName == nullptr || *folderName == '\0') {
        GTEST_SKIP() << "MX_PACKAGE names no unpacked package";
    }
    const std::filesystem::path folder(folderName);
    const Workspace elsewhere;
    Program program(elsewhere.Dir(), (folder / "Mensuratrix.exe").string());
    ASSERT_TRUE(program.Started());
    const HWND main = program.WaitForWindow("The Mensuratrix");
    ASSERT_NE(main, nullptr);
    Settle(Item(main, IDC_INPUT));
    EXPECT_EQ(program.MessageBoxCount(), 0);
    EXPECT_GT(ComboItems(Item(main, IDC_CATEGORY)).size(), 10u);
    Post(main, WM_CLOSE);
    EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(program.MessageBoxCount(), 0);
    EXPECT_FALSE(elsewhere.Exists("ConvStat.Dat"));
}

} // namespace
} // namespace mxtest

// What the program does before its window: the statuses of the starts that end there, and the
// working folder and desktop entry name of one that goes on.
#include <QGuiApplication>
#include <filesystem>
#include <gtest/gtest.h>

#include "app/CommandLine_linux.h"
#include "app/DesktopStart_linux.h"
#include "tests/support/TempFolder.h"

namespace mx::desktop {
namespace {

std::optional<int> Start(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "mensuratrix");
    return PrepareStart(static_cast<int>(arguments.size()), arguments.data());
}

TEST(DesktopStartTest, HelpVersionAndBadLinesEndBeforeTheWindowWithTheirStatus) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(Start({"--version"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "mensuratrix 1.0.0.1\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Start({"--help"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--data-dir"), std::string::npos);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Start({"--bogus"}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "mensuratrix: Unknown option 'bogus'.\nTry 'mensuratrix --help'.\n");
}

TEST(DesktopStartTest, AnEmptyDataDirIsNamedAsTheCause) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Start({"--data-dir", ""}), std::optional<int>(kExitNoDataFolder));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("--data-dir names no folder"), std::string::npos) << said;
    EXPECT_EQ(said.find("home"), std::string::npos) << said;
}

TEST(DesktopStartTest, DataDirBecomesTheWorkingFolderAndTheWindowsGetTheEntrysName) {
    mx::test::TempFolder folder;
    const auto before = std::filesystem::current_path();
    EXPECT_EQ(Start({"--data-dir", folder.Path().c_str()}), std::nullopt);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder.Path()));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(MX_APP_ID));
    // Used as it is: nothing is copied into a folder the user names.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    std::filesystem::current_path(before);

    testing::internal::CaptureStderr();
    EXPECT_EQ(Start({"--data-dir", (folder.Path() / "missing").c_str()}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find((folder.Path() / "missing").string()),
              std::string::npos);
}

} // namespace
} // namespace mx::desktop

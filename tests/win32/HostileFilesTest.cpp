// The program's two files as it meets them in the wild, under Wine with the real msvcrt.dll:
// a catalogue saved as UTF-8 with its mark, huge files, files that are not files, and a disk
// that fills up while the program runs. Also the texts that msvcrt's "%g" writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/stories/HostileFiles.h"
#include "tests/win32/Session.h"

namespace mxtest {
namespace {

using HostileFiles = Session;

// As long as they say, without taking the disk's room: the tail reads as NUL bytes.
void Lengthen(const std::filesystem::path& file, std::uintmax_t size) {
    std::filesystem::resize_file(file, size);
}

// The story's row (tests/stories).
TEST_F(HostileFiles, ACatalogueSavedAsUtf8WithItsMarkLoadsInTheProgramsSet) {
    using namespace mx::stories;
    Start(std::string("0"), std::string(kUtf8Catalogue));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    EXPECT_EQ(ComboItems(Control(IDC_CATEGORY)),
              (std::vector<std::string>{std::string(kUtf8Category)}));
    EXPECT_EQ(ComboItems(Control(IDC_FROM_UNIT)),
              (std::vector<std::string>{std::begin(kUtf8Units), std::end(kUtf8Units)}));
    EXPECT_EQ(m_program->MessageBoxCount(), 0);
    Type(kUtf8Typed);
    EXPECT_EQ(Selection(IDC_FROM_UNIT), kUtf8Source);
    EXPECT_EQ(Selection(IDC_TO_UNIT), kUtf8Target);
    EXPECT_EQ(Result(), kUtf8Result);
}

TEST_F(HostileFiles, ACatalogueWithA600MegabyteTailLoads) {
    m_workspace.Write("ConvData.Dat", SmallCatalogue() + "\r\n");
    m_workspace.Write("ConvStat.Dat", "0");
    Lengthen(m_workspace.Dir() / "ConvData.Dat", std::uintmax_t{600} << 20);
    m_program = std::make_unique<Program>(m_workspace, m_programPath);
    ASSERT_TRUE(WaitUntil([&] { return (m_main = m_program->MainWindow()) != nullptr; }, 10000ms));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }))
        << (m_program->MessageBoxCount() > 0 ? "a message box instead" : "");
    EXPECT_EQ(ComboItems(Control(IDC_CATEGORY)),
              (std::vector<std::string>{"Length", "Temperature"}));
    EXPECT_EQ(Exit(), std::optional<DWORD>(0));
}

// Blanks are white space like any other: 640 MB of them before the header and as many between
// two units cost no memory (the reader keeps nothing behind the field it reads).
TEST_F(HostileFiles, ACatalogueWithHundredsOfMegabytesOfBlanksLoads) {
    const std::string folder = UnixPath(m_workspace.Dir().string());
    ASSERT_FALSE(folder.empty());
    m_workspace.Write("head", "2 0 @Length 2 0 metre m 1 0");
    m_workspace.Write("tail", "foot ft 0.3048 0 @Temperature 1 0 kelvin K 1 0");
    m_workspace.Write("ConvStat.Dat", "0");
    const std::string blanks = "head -c 640M /dev/zero | tr '\\0' ' '";
    ASSERT_TRUE(RunUnix("cd '" + folder + "' && { " + blanks + "; cat head; " + blanks +
                        "; cat tail; } > ConvData.Dat && rm head tail"));
    m_program = std::make_unique<Program>(m_workspace, m_programPath);
    ASSERT_TRUE(WaitUntil([&] { return (m_main = m_program->MainWindow()) != nullptr; }, 20000ms));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }, 20000ms))
        << (m_program->MessageBoxCount() > 0 ? "a message box instead" : "");
    EXPECT_EQ(ComboItems(Control(IDC_CATEGORY)),
              (std::vector<std::string>{"Length", "Temperature"}));
    EXPECT_EQ(ComboItems(Control(IDC_FROM_UNIT)),
              (std::vector<std::string>{"metre (m)", "foot (ft)"}));
    EXPECT_EQ(Exit(), std::optional<DWORD>(0));
}

TEST_F(HostileFiles, AHugeStateFileGivesItsModeAndIsWrittenBackSmall) {
    m_workspace.Write("ConvData.Dat", SmallCatalogue());
    m_workspace.Write("ConvStat.Dat", "1");
    Lengthen(m_workspace.Dir() / "ConvStat.Dat", std::uintmax_t{600} << 20);
    m_program = std::make_unique<Program>(m_workspace, m_programPath);
    ASSERT_TRUE(WaitUntil([&] { return (m_main = m_program->MainWindow()) != nullptr; }, 10000ms));
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(m_main) != FALSE; }));
    EXPECT_EQ(m_program->MessageBoxCount(), 0);
    EXPECT_EQ(Exit(), std::optional<DWORD>(0));
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("1"));
}

TEST_F(HostileFiles, AStateFileThatIsALinkToADeviceCannotBeOpened) {
    const std::string folder = UnixPath(m_workspace.Dir().string());
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(RunUnix("ln -s /dev/zero '" + folder + "/ConvStat.Dat'"));
    // Removed from the Unix side, whatever happens: the C++ library's removal of the folder
    // spins on such a link under Wine.
    struct Unlink {
        std::string link;
        ~Unlink() { RunUnix("rm -f '" + link + "'"); }
    } unlink{folder + "/ConvStat.Dat"};
    Start(std::nullopt);
    const auto box = m_program->WaitForMessageBox();
    ASSERT_TRUE(box.has_value()) << "no message box";
    EXPECT_EQ(box->text, "Can't open ConvStat.Dat!");
    Send(box->hwnd, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    Post(m_main, WM_COMMAND, IDC_EXIT, 0);
    const auto atExit = m_program->WaitForMessageBox();
    ASSERT_TRUE(atExit.has_value()) << "no message box at exit";
    EXPECT_EQ(atExit->text, "Can't open ConvStat.Dat!");
    Send(atExit->hwnd, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(m_program->WaitForExit(), std::optional<DWORD>(0));
    EXPECT_TRUE(RunUnix("test -L '" + folder + "/ConvStat.Dat'"));
}

// Links beside the state file, at the temporary names that its writer has used (the name of
// earlier versions) and will use first (the process and serial number 0): msvcrt's fopen
// would follow them and truncate what they point to. The writer never opens them.
TEST_F(HostileFiles, LinksAtTheTemporaryNamesDestroyNothing) {
    Start(std::string("0"));
    const std::string folder = UnixPath(m_workspace.Dir().string());
    ASSERT_FALSE(folder.empty());
    m_workspace.Write("victim", "precious");
    m_workspace.Write("other", "also precious");
    const std::string next = "ConvStat.Dat." + std::to_string(m_program->Id()) + ".0.tmp";
    ASSERT_TRUE(RunUnix("ln -s '" + folder + "/victim' '" + folder + "/ConvStat.Dat.tmp' && ln '" +
                        folder + "/other' '" + folder + "/" + next + "'"));
    struct Unlink {
        std::string folder;
        ~Unlink() { RunUnix("rm -f '" + folder + "/ConvStat.Dat.tmp'"); }
    } unlink{folder};
    Click(ID_RUN_TRAYIZED);
    EXPECT_EQ(Exit(), std::optional<DWORD>(0));
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("2"));
    EXPECT_EQ(m_workspace.Read("victim"), std::optional<std::string>("precious"));
    EXPECT_EQ(m_workspace.Read("other"), std::optional<std::string>("also precious"));
    EXPECT_EQ(m_workspace.Read(next), std::optional<std::string>("also precious"));
}

// The workspace on a file system of 64 KiB that the test fills while the program runs (root
// only: it mounts a tmpfs through the Unix side).
class FullDisk : public Session {
protected:
    void SetUp() override {
        m_folder = UnixPath(m_workspace.Dir().string());
        if (m_folder.empty() || !RunUnix("mount -t tmpfs -o size=64k tmpfs '" + m_folder + "'")) {
            GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
        }
        m_mounted = true;
    }
    void TearDown() override {
        m_program.reset();
        if (m_mounted) {
            RunUnix("umount '" + m_folder + "'");
        }
    }
    std::string m_folder;
    bool m_mounted = false;
};

TEST_F(FullDisk, TheOldStateFileSurvivesAndTheFailureIsReported) {
    Start(std::string("1"));
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(m_main) != FALSE; }));
    RunUnix("head -c 1M /dev/zero > '" + m_folder + "/filler'");
    Click(ID_RUN_TRAYIZED);
    Post(m_main, WM_COMMAND, IDC_EXIT, 0);
    const auto box = m_program->WaitForMessageBox();
    ASSERT_TRUE(box.has_value()) << "no message box: a failed write went unreported";
    EXPECT_EQ(box->text, "Can't open ConvStat.Dat!");
    EXPECT_EQ(box->caption, "File open error");
    Send(box->hwnd, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(m_program->WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("1"));
    EXPECT_FALSE(m_workspace.Exists("ConvStat.Dat.tmp"));
}

using ResultTies = Session;

TEST_F(ResultTies, AnExactTieIsRoundedAwayFromZeroAsMsvcrtWritesIt) {
    Start();
    Choose(IDC_CATEGORY, 0);
    for (const auto& [input, result] :
         {std::pair{"123456.5", "123457"}, {"1234565", "1.23457e+006"}, {"12345.25", "12345.3"}}) {
        Type(input);
        EXPECT_EQ(Result(), result) << input;
        char expected[32];
        _snprintf(expected, sizeof expected, "%g", std::atof(input)); // msvcrt.dll's own
        EXPECT_EQ(Result(), expected) << input;
    }
}

} // namespace
} // namespace mxtest

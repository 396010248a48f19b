// The data folder of the Linux program, on the real file system: where it is, how a new one is
// filled from the installed folder, and that nothing of the user's is ever replaced.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/DataFolder_linux.h"
#include "tests/support/TempFolder.h"

namespace mx::desktop {
namespace {

namespace fs = std::filesystem;
using mx::test::TempFolder;

// Sets or clears an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // No old value means that the variable was unset, which is not the same as set but empty,
        // so it is removed again.
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    // A copy would restore the variable a second time, perhaps over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as the literals in these
    // tests do.
    const char* m_name;
    std::optional<std::string> m_old;
};

struct FolderCase {
    const char* xdgConfigHome; // nullptr: unset
    const char* xdgDataHome;   // nullptr: unset
    const char* home;
    const char* user;
    const char* former;
};

class UserDataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserDataFolderTest, FollowsTheXdgRules) {
    const FolderCase& c = GetParam();
    ScopedEnv config("XDG_CONFIG_HOME", c.xdgConfigHome);
    ScopedEnv data("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), fs::path(c.user));
    EXPECT_EQ(FormerDataFolder(), fs::path(c.former));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, UserDataFolderTest,
    ::testing::Values(FolderCase{nullptr, nullptr, "/home/ann", "/home/ann/.config/mensuratrix",
                                 "/home/ann/.local/share/mensuratrix"},
                      FolderCase{"", "", "/home/ann", "/home/ann/.config/mensuratrix",
                                 "/home/ann/.local/share/mensuratrix"},
                      FolderCase{"/cfg/ann", "/data/ann", "/home/ann", "/cfg/ann/mensuratrix",
                                 "/data/ann/mensuratrix"},
                      // A relative base folder is not valid and is ignored.
                      FolderCase{"cfg", "data", "/home/ann", "/home/ann/.config/mensuratrix",
                                 "/home/ann/.local/share/mensuratrix"}));

TEST(InstalledDataFolderTest, IsAFolderOfItsOwnInTheShareFolderBesideTheProgramsFolder) {
    EXPECT_EQ(InstalledDataFolder("/usr/bin/mensuratrix"),
              fs::path("/usr/share/mensuratrix/defaults"));
    EXPECT_EQ(InstalledDataFolder("/w/build/native/app/mensuratrix"),
              fs::path("/w/build/native/share/mensuratrix/defaults"));
    // An installation into ~/.local does not write where the first Linux release kept the user's
    // files.
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/ann");
    EXPECT_NE(InstalledDataFolder("/home/ann/.local/bin/mensuratrix"), FormerDataFolder());
    EXPECT_NE(InstalledDataFolder("/home/ann/.local/bin/mensuratrix"), UserDataFolder());
}

class FillDataFolderTest : public ::testing::Test {
protected:
    FillDataFolderTest() {
        fs::create_directories(m_root.Path() / "share");
        m_root.Write("share/ConvData.Dat", "1 0 @Length 1 0 metre m 1 0\n");
        m_root.Write("share/ConvStat.Dat", "0");
    }
    fs::path Installed() const { return m_root.Path() / "share"; }
    fs::path User() const { return m_root.Path() / "home/.config/mensuratrix"; }
    fs::path Former() const { return m_root.Path() / "home/.local/share/mensuratrix"; }
    std::optional<std::string> Fill() const {
        return FillDataFolder(User(), Former(), Installed());
    }
    std::string Read(const std::string& name) const {
        return m_root.Read((User() / name).lexically_relative(m_root.Path()).string()).value_or("");
    }
    void WriteUser(const std::string& name, std::string_view bytes) const {
        fs::create_directories(User());
        m_root.Write((User() / name).lexically_relative(m_root.Path()).string(), bytes);
    }
    std::vector<std::string> UserFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(User())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder m_root;
};

TEST_F(FillDataFolderTest, NewFolderIsCreatedWithItsParentsAndFilled) {
    EXPECT_EQ(Fill(), std::nullopt);
    EXPECT_EQ(UserFiles(), (std::vector<std::string>{"ConvData.Dat", "ConvStat.Dat"}));
    EXPECT_EQ(Read("ConvData.Dat"), "1 0 @Length 1 0 metre m 1 0\n");
    EXPECT_EQ(Read("ConvStat.Dat"), "0");
}

TEST_F(FillDataFolderTest, UsersFilesAreNeverReplaced) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> before;
        const char* catalogueAfter;
        const char* stateAfter;
    };
    const Case cases[] = {
        // A catalogue there: the folder is the user's; nothing is added.
        {"catalogue only", {{"ConvData.Dat", "mine"}}, "mine", nullptr},
        {"both", {{"ConvData.Dat", "mine"}, {"ConvStat.Dat", "2"}}, "mine", "2"},
        // A state file kept from before (the catalogue removed to get the shipped one back).
        {"state only", {{"ConvStat.Dat", "2"}}, "1 0 @Length 1 0 metre m 1 0\n", "2"},
    };
    for (const Case& c : cases) {
        fs::remove_all(User());
        for (const auto& [name, bytes] : c.before) {
            WriteUser(name, bytes);
        }
        EXPECT_EQ(Fill(), std::nullopt) << c.name;
        EXPECT_EQ(Read("ConvData.Dat"), c.catalogueAfter) << c.name;
        EXPECT_EQ(fs::exists(User() / "ConvStat.Dat"), c.stateAfter != nullptr) << c.name;
        if (c.stateAfter != nullptr) {
            EXPECT_EQ(Read("ConvStat.Dat"), c.stateAfter) << c.name;
        }
        EXPECT_LE(UserFiles().size(), 2u) << c.name << ": a temporary file was left";
    }
}

// The files the first Linux release kept in the data home: copied into the new folder once, never
// moved (an installation into ~/.local may own them too), and never again after that.
TEST_F(FillDataFolderTest, FormerFolderIsTakenOverOnceWithoutLoss) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> former;
        const char* catalogueAfter;
        const char* stateAfter;
    };
    const char* shipped = "1 0 @Length 1 0 metre m 1 0\n";
    const Case cases[] = {
        {"both", {{"ConvData.Dat", "mine"}, {"ConvStat.Dat", "2"}}, "mine", "2"},
        // The state file deleted there: the installed one for a normal start.
        {"catalogue only", {{"ConvData.Dat", "mine"}}, "mine", "0"},
        // No catalogue: nothing of the user's to keep (the catalogue marks a filled folder).
        {"state only", {{"ConvStat.Dat", "2"}}, shipped, "0"},
        {"nothing", {}, shipped, "0"},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_root.Path() / "home");
        fs::create_directories(Former());
        for (const auto& [name, bytes] : c.former) {
            m_root.Write((Former() / name).lexically_relative(m_root.Path()).string(), bytes);
        }
        EXPECT_EQ(Fill(), std::nullopt) << c.name;
        EXPECT_EQ(Read("ConvData.Dat"), c.catalogueAfter) << c.name;
        EXPECT_EQ(Read("ConvStat.Dat"), c.stateAfter) << c.name;
        EXPECT_EQ(UserFiles(), (std::vector<std::string>{"ConvData.Dat", "ConvStat.Dat"}))
            << c.name;
        for (const auto& [name, bytes] : c.former) {
            EXPECT_EQ(m_root.Read((Former() / name).lexically_relative(m_root.Path()).string()),
                      bytes)
                << c.name << ": the former folder changed";
        }
    }

    // Taken over: the former folder gives nothing again, not even to a folder whose catalogue
    // the user deleted to get the installed one back.
    fs::remove_all(m_root.Path() / "home");
    fs::create_directories(Former());
    m_root.Write((Former() / "ConvData.Dat").lexically_relative(m_root.Path()).string(), "mine");
    EXPECT_EQ(Fill(), std::nullopt);
    WriteUser("ConvStat.Dat", "1");
    fs::remove(User() / "ConvData.Dat");
    EXPECT_EQ(Fill(), std::nullopt);
    EXPECT_EQ(Read("ConvData.Dat"), shipped);
    EXPECT_EQ(Read("ConvStat.Dat"), "1");
}

// The catalogue the first release shipped, from the repository's history where it is at hand.
std::optional<std::string> FirstReleaseCatalogue() {
    const std::string command =
        "git -C '" MX_SOURCE_DIR "' show 5042148:resources/ConvData.Dat 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        bytes.append(buffer, n);
    }
    const int status = pclose(pipe);
    return status == 0 && !bytes.empty() ? std::optional(bytes) : std::nullopt;
}

TEST_F(FillDataFolderTest, FormerCatalogueAsTheFirstReleaseShippedItGivesWayToTheInstalledOne) {
    const auto shipped = FirstReleaseCatalogue();
    if (!shipped) {
        GTEST_SKIP() << "the repository's history is not at hand";
    }
    const std::string installed = "1 0 @Length 1 0 metre m 1 0\n";
    struct Case {
        const char* name;
        std::string former;
        std::string catalogueAfter;
    };
    const Case cases[] = {
        // Never edited: this release's catalogue, with its corrections, and the user's run mode.
        {"as shipped", *shipped, installed},
        // Edited, however little: the user's.
        {"edited", *shipped + "# mine\n", *shipped + "# mine\n"},
        {"cut", shipped->substr(1), shipped->substr(1)},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_root.Path() / "home");
        fs::create_directories(Former());
        m_root.Write((Former() / "ConvData.Dat").lexically_relative(m_root.Path()).string(),
                     c.former);
        m_root.Write((Former() / "ConvStat.Dat").lexically_relative(m_root.Path()).string(), "2");
        EXPECT_EQ(Fill(), std::nullopt) << c.name;
        EXPECT_EQ(Read("ConvData.Dat"), c.catalogueAfter) << c.name;
        EXPECT_EQ(Read("ConvStat.Dat"), "2") << c.name;
    }
}

TEST_F(FillDataFolderTest, FormerFolderThatIsTheFolderItselfIsNoSource) {
    // XDG_CONFIG_HOME set to the data home: one folder under two names, filled from the
    // installed data.
    EXPECT_EQ(FillDataFolder(User(), User(), Installed()), std::nullopt);
    EXPECT_EQ(Read("ConvData.Dat"), "1 0 @Length 1 0 metre m 1 0\n");
}

TEST_F(FillDataFolderTest, MissingInstalledFileIsReportedWithTheFolderAndTheFile) {
    fs::remove(Installed() / "ConvData.Dat");
    const auto error = Fill();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("'" + User().string() + "'"), std::string::npos) << *error;
    EXPECT_NE(error->find((Installed() / "ConvData.Dat").string()), std::string::npos) << *error;
    // No half-filled folder: the next start tries again, and no catalogue is taken for filled.
    EXPECT_FALSE(fs::exists(User() / "ConvData.Dat"));
    EXPECT_EQ(UserFiles(), (std::vector<std::string>{"ConvStat.Dat"}));
}

TEST_F(FillDataFolderTest, FolderThatCannotBeCreatedIsReportedByItsPath) {
    // A file where a folder of the path belongs: root or not, this cannot be created.
    fs::create_directories(m_root.Path() / "home/.local");
    m_root.Write("home/.config", "a file");
    const auto error = Fill();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("cannot create the data folder '" + User().string() + "'"),
              std::string::npos)
        << *error;
}

TEST_F(FillDataFolderTest, UnwritableFolderIsReported) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    fs::create_directories(User());
    fs::permissions(User(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto error = Fill();
    fs::permissions(User(), fs::perms::owner_all);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("cannot fill the data folder '" + User().string() + "'"),
              std::string::npos)
        << *error;
}

// Killed while it copies (the installed catalogue is a FIFO that stops half way): nothing but
// the files already whole is left in the folder, no temporary file for good.
TEST_F(FillDataFolderTest, ACopyKilledHalfWayLeavesNoFileBehind) {
    fs::remove(Installed() / "ConvData.Dat");
    ASSERT_EQ(mkfifo((Installed() / "ConvData.Dat").c_str(), 0644), 0);
    const pid_t child = fork();
    if (child == 0) {
        Fill();
        _exit(0);
    }
    const int writer = open((Installed() / "ConvData.Dat").c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "1 0 @Length 1 0", 15), 15);
    usleep(100 * 1000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(writer);
    EXPECT_EQ(UserFiles(), (std::vector<std::string>{"ConvStat.Dat"}));
}

TEST_F(FillDataFolderTest, OldLeftoversOfAnInterruptedCopyGo) {
    fs::create_directories(User());
    WriteUser(".ConvData.Dat.a1B2c3", "half");
    fs::last_write_time(User() / ".ConvData.Dat.a1B2c3",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    WriteUser(".ConvData.Dat.d4E5f6", "being written now");
    EXPECT_EQ(Fill(), std::nullopt);
    EXPECT_EQ(UserFiles(),
              (std::vector<std::string>{".ConvData.Dat.d4E5f6", "ConvData.Dat", "ConvStat.Dat"}));
}

// A full disk is the data folder's failure, not the installed file's (root only: a tmpfs).
TEST_F(FillDataFolderTest, AFullDiskIsReportedAsTheDataFoldersFailure) {
    fs::create_directories(User());
    if (mount("tmpfs", User().c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    }
    m_root.Write("share/ConvData.Dat", std::string(std::size_t{256} << 10, ' ') + "0 0");
    const auto error = Fill();
    umount(User().c_str());
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("'" + (User() / "ConvData.Dat").string() + "': No space left on device"),
              std::string::npos)
        << *error;
    EXPECT_EQ(error->find((Installed() / "ConvData.Dat").string()), std::string::npos) << *error;
}

TEST(EnterDataFolderTest, MakesTheFolderTheWorkingFolderOrNamesIt) {
    TempFolder folder;
    // The working folder belongs to the whole process, so it is noted here and put back at the
    // end, while the temporary folder still exists.
    const fs::path before = fs::current_path();
    EXPECT_EQ(EnterDataFolder(folder.Path()), std::nullopt);
    // The system reports the working folder with symbolic links resolved, so a temporary folder
    // reached through a link would compare unequal without canonical.
    EXPECT_EQ(fs::current_path(), fs::canonical(folder.Path()));
    const auto error = EnterDataFolder(folder.Path() / "missing");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find((folder.Path() / "missing").string()), std::string::npos) << *error;
    fs::current_path(before);
}

} // namespace
} // namespace mx::desktop

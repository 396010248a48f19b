// The data folder of the Linux program, on the real file system: where it is, how a new one is
// filled from the installed folder, and that nothing of the user's is ever replaced.
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/DataFolder_linux.h"
#include "tests/core/TempFolder.h"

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
    const char* xdgDataHome; // nullptr: unset
    const char* home;
    const char* expected;
};

class UserDataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserDataFolderTest, FollowsTheXdgRules) {
    const FolderCase& c = GetParam();
    // Both variables are replaced, since either can decide the result. The guards put them back
    // when the test returns, so no case sees the environment of another.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), fs::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, UserDataFolderTest,
    ::testing::Values(FolderCase{nullptr, "/home/ann", "/home/ann/.local/share/mensuratrix"},
                      FolderCase{"", "/home/ann", "/home/ann/.local/share/mensuratrix"},
                      FolderCase{"/data/ann", "/home/ann", "/data/ann/mensuratrix"},
                      // A relative XDG_DATA_HOME is not valid and is ignored.
                      FolderCase{"data", "/home/ann", "/home/ann/.local/share/mensuratrix"}));

// The name of the program's own folder does not matter: "bin" and "app" alike give way to "share"
// beside them, so the build tree works like an installed one.
TEST(InstalledDataFolderTest, IsTheShareFolderBesideTheProgramsFolder) {
    EXPECT_EQ(InstalledDataFolder("/usr/bin/mensuratrix"), fs::path("/usr/share/mensuratrix"));
    EXPECT_EQ(InstalledDataFolder("/w/build/native/app/mensuratrix"),
              fs::path("/w/build/native/share/mensuratrix"));
}

class FillDataFolderTest : public ::testing::Test {
protected:
    // Only the installed folder is made here. The user's folder stays absent, so that a test can
    // see it created or lay it out first.
    FillDataFolderTest() {
        fs::create_directories(m_root.Path() / "share");
        m_root.Write("share/ConvData.Dat", "1 0 @Length 1 0 metre m 1 0\n");
        m_root.Write("share/ConvStat.Dat", "0");
    }
    fs::path Installed() const { return m_root.Path() / "share"; }
    fs::path User() const { return m_root.Path() / "home/.local/share/mensuratrix"; }
    // The user's path is absolute, while the temporary folder is addressed from its root, so the
    // root is taken off: what remains is "home/.local/share/mensuratrix/" and the name.
    std::string Read(const std::string& name) const {
        return m_root.Read((User() / name).lexically_relative(m_root.Path()).string());
    }
    void WriteUser(const std::string& name, std::string_view bytes) const {
        fs::create_directories(User());
        m_root.Write((User() / name).lexically_relative(m_root.Path()).string(), bytes);
    }
    // The order of a directory_iterator is unspecified, so the names are sorted before they are
    // compared with a fixed list. The folder must exist, or the iterator throws.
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
    EXPECT_EQ(FillDataFolder(User(), Installed()), std::nullopt);
    EXPECT_EQ(UserFiles(), (std::vector<std::string>{"ConvData.Dat", "ConvStat.Dat"}));
    EXPECT_EQ(Read("ConvData.Dat"), "1 0 @Length 1 0 metre m 1 0\n");
    EXPECT_EQ(Read("ConvStat.Dat"), "0");
}

TEST_F(FillDataFolderTest, UsersFilesAreNeverReplaced) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> before;
        const char* catalogueAfter;
        // nullptr: no state file may exist afterwards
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
        // The cases share one fixture, so each starts without the user's folder. In the first
        // round there is none yet, which remove_all does not treat as an error.
        fs::remove_all(User());
        for (const auto& [name, bytes] : c.before) {
            WriteUser(name, bytes);
        }
        EXPECT_EQ(FillDataFolder(User(), Installed()), std::nullopt) << c.name;
        EXPECT_EQ(Read("ConvData.Dat"), c.catalogueAfter) << c.name;
        EXPECT_EQ(fs::exists(User() / "ConvStat.Dat"), c.stateAfter != nullptr) << c.name;
        if (c.stateAfter != nullptr) {
            EXPECT_EQ(Read("ConvStat.Dat"), c.stateAfter) << c.name;
        }
        // The bound is 2 and not an exact count, because the case with only a catalogue ends with
        // one file.
        EXPECT_LE(UserFiles().size(), 2u) << c.name << ": a temporary file was left";
    }
}

TEST_F(FillDataFolderTest, MissingInstalledFileIsReportedWithTheFolderAndTheFile) {
    fs::remove(Installed() / "ConvData.Dat");
    const auto error = FillDataFolder(User(), Installed());
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("'" + User().string() + "'"), std::string::npos) << *error;
    EXPECT_NE(error->find((Installed() / "ConvData.Dat").string()), std::string::npos) << *error;
    // No half-filled folder: the next start tries again, and no catalogue is taken for filled.
    EXPECT_FALSE(fs::exists(User() / "ConvData.Dat"));
    // The state file arrives although the catalogue could not. A folder left like this still
    // counts as unfilled: the "state only" case above shows that a later call adds the catalogue
    // and keeps the state.
    EXPECT_EQ(UserFiles(), (std::vector<std::string>{"ConvStat.Dat"}));
}

TEST_F(FillDataFolderTest, FolderThatCannotBeCreatedIsReportedByItsPath) {
    // A file where a folder of the path belongs: root or not, this cannot be created.
    fs::create_directories(m_root.Path() / "home/.local");
    m_root.Write("home/.local/share", "a file");
    const auto error = FillDataFolder(User(), Installed());
    ASSERT_TRUE(error);
    // The message must name the whole folder that was asked for, not just the part of the path
    // where creation stopped.
    EXPECT_NE(error->find("cannot create the data folder '" + User().string() + "'"),
              std::string::npos)
        << *error;
}

TEST_F(FillDataFolderTest, UnwritableFolderIsReported) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    // The folder has to exist beforehand, so that the failure comes from writing the files and the
    // message says "cannot fill", not "cannot create".
    fs::create_directories(User());
    // Read and execute rights still let the folder be listed and entered; only new files in it are
    // refused.
    fs::permissions(User(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto error = FillDataFolder(User(), Installed());
    // The rights come back before the assertions, since a failed ASSERT_TRUE returns at once and
    // would leave the folder read-only.
    fs::permissions(User(), fs::perms::owner_all);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("cannot fill the data folder '" + User().string() + "'"),
              std::string::npos)
        << *error;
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

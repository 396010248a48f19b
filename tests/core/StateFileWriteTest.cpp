// Writing ConvStat.Dat: the new content takes the old one's place in one step, so that a
// failure at any point (a full disk, the end of the process) leaves the old file as it was;
// a read-only folder with a writable file still gets the mode, written in place.

#include "state/RunMode.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mx {
namespace {

namespace fs = std::filesystem;

TEST(StateFileWrite, LeavesNoTemporaryFileAndKeepsThePermissions) {
    test::TempFolder folder;
    const auto path = folder.Write("ConvStat.Dat", "1");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_FALSE(WriteRunMode(path.string(), 2).has_value());

    EXPECT_EQ(folder.Read("ConvStat.Dat"), "2");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(StateFileWrite, ReplacesTheFileRatherThanWritingIntoIt) {
    // What a reader holds open keeps the old content: the new one is another file.
    test::TempFolder folder;
    const auto path = folder.Write("ConvStat.Dat", "12345");
    std::ifstream old(path, std::ios::binary);
    ASSERT_FALSE(WriteRunMode(path.string(), 2).has_value());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "12345");
    EXPECT_EQ(folder.Read("ConvStat.Dat"), "2");
}

// Runs body as a user without rights in the test's folder; its exit status is the result.
int AsAnotherUser(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(99);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST(StateFileWrite, AReadOnlyFolderWithAWritableFileIsWrittenInPlace) {
    test::TempFolder folder;
    const auto path = folder.Write("ConvStat.Dat", "12345");
    fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    struct stat before {};
    ::stat(path.c_str(), &before);

    const int status = AsAnotherUser([&] {
        const bool refused = std::ofstream(folder.Path() / "probe").is_open();
        return refused ? 97 : WriteRunMode(path.string(), 2).has_value() ? 1 : 0;
    });
    fs::permissions(folder.Path(), fs::perms::owner_all);
    ASSERT_NE(status, 99) << "cannot change to another user";
    if (status == 97) {
        GTEST_SKIP() << "this account may create files in a read-only folder";
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.Read("ConvStat.Dat"), "2");
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino); // the same file, written in place
    EXPECT_FALSE(fs::exists(folder.Path() / "ConvStat.Dat.tmp"));
}

TEST(StateFileWrite, AReadOnlyFolderWithoutTheFileReportsIt) {
    test::TempFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    const int status = AsAnotherUser([&] {
        return WriteRunMode((folder.Path() / "ConvStat.Dat").string(), 2).has_value() ? 0 : 1;
    });
    fs::permissions(folder.Path(), fs::perms::owner_all);
    ASSERT_NE(status, 99) << "cannot change to another user";
    EXPECT_EQ(status, 0);
}

// A small file system that the test fills up (root only: it mounts a tmpfs).
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (::mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) {
            ::umount(folder.Path().c_str());
        }
    }
    void Fill() const {
        std::ofstream filler(folder.Path() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0;
             i < 64 && filler.write(block.data(), static_cast<std::streamsize>(block.size()));
             ++i) {
            filler.flush();
        }
    }
    test::TempFolder folder;
    bool mounted = false;
};

TEST_F(FullDisk, TheOldFileSurvivesAndTheFailureIsReported) {
    folder.Write("ConvStat.Dat", "1");
    Fill();
    const auto written = WriteRunMode(folder.File("ConvStat.Dat"), 2);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, StateError::CantOpen);
    EXPECT_EQ(folder.Read("ConvStat.Dat"), "1");
    EXPECT_FALSE(fs::exists(folder.Path() / "ConvStat.Dat.tmp"));
    // Room again: the next exit writes the mode.
    fs::remove(folder.Path() / "filler");
    EXPECT_FALSE(WriteRunMode(folder.File("ConvStat.Dat"), 2).has_value());
    EXPECT_EQ(folder.Read("ConvStat.Dat"), "2");
}

TEST_F(FullDisk, NoFileIsLeftWhenThereWasNone) {
    Fill();
    EXPECT_TRUE(WriteRunMode(folder.File("ConvStat.Dat"), 2).has_value());
    EXPECT_FALSE(fs::exists(folder.Path() / "ConvStat.Dat"));
    EXPECT_FALSE(fs::exists(folder.Path() / "ConvStat.Dat.tmp"));
}

} // namespace
} // namespace mx

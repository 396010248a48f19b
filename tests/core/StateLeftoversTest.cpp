// What the state file's writer finds beside the file: whatever stands at the name of its
// temporary file (a link, a hard link, a folder, a leftover) is never followed, truncated or
// moved into place; writers that end together each leave a whole file; a file that holds the
// mode already is not written.

#include "state/FileSystem.h"
#include "state/ReplaceFile.h"
#include "state/RunMode.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <thread>
#endif

namespace mx {
namespace {

namespace stdfs = std::filesystem;

enum class Leftover { Symlink, HardLink, Folder, File };

struct LeftoverCase {
    const char* name;
    Leftover kind;
    bool legacyName; // ConvStat.Dat.tmp, the name of earlier versions, rather than the next one
};

class Leftovers : public ::testing::TestWithParam<LeftoverCase> {
protected:
    test::TempFolder folder;
};

TEST_P(Leftovers, AreNeitherFollowedNorMovedIntoPlace) {
    const LeftoverCase& c = GetParam();
    const auto path = folder.Write("ConvStat.Dat", "1");
    const auto victim = folder.Write("victim", "precious");
    const stdfs::path planted = c.legacyName ? stdfs::path(path.string() + ".tmp")
                                             : stdfs::path(NextTemporaryName(path.string()));
    std::error_code ec;
    switch (c.kind) {
    case Leftover::Symlink:
        stdfs::create_symlink(victim, planted, ec);
        break;
    case Leftover::HardLink:
        stdfs::create_hard_link(victim, planted, ec);
        break;
    case Leftover::Folder:
        stdfs::create_directory(planted, ec);
        break;
    case Leftover::File:
        folder.Write(planted.filename().string(), "stale");
        break;
    }
    if (ec) {
        GTEST_SKIP() << "this system cannot make it: " << ec.message();
    }

    ASSERT_FALSE(WriteRunMode(path.string(), 2).has_value());

    EXPECT_EQ(folder.Read("ConvStat.Dat"), "2");
    EXPECT_EQ(folder.Read("victim"), "precious");
    EXPECT_TRUE(stdfs::exists(stdfs::symlink_status(planted))) << "a fresh leftover is not ours";
    if (c.kind == Leftover::File) {
        EXPECT_EQ(folder.Read(planted.filename().string()), "stale");
    }
    EXPECT_EQ(ReadRunMode(path.string()).mode, 2);
}

INSTANTIATE_TEST_SUITE_P(AtTheTemporaryName, Leftovers,
                         ::testing::Values(LeftoverCase{"Symlink", Leftover::Symlink, false},
                                           LeftoverCase{"HardLink", Leftover::HardLink, false},
                                           LeftoverCase{"Folder", Leftover::Folder, false},
                                           LeftoverCase{"StaleFile", Leftover::File, false},
                                           LeftoverCase{"OldNameSymlink", Leftover::Symlink, true},
                                           LeftoverCase{"OldNameHardLink", Leftover::HardLink,
                                                        true},
                                           LeftoverCase{"OldNameFolder", Leftover::Folder, true},
                                           LeftoverCase{"OldNameFile", Leftover::File, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LeftoverCleaning, OnlyOldPlainFilesOfTheWritersNamesGo) {
    test::TempFolder folder;
    const auto path = folder.Write("ConvStat.Dat", "1");
    const auto old = stdfs::file_time_type::clock::now() - std::chrono::hours(2);
    const auto plant = [&](const std::string& name) {
        const auto file = folder.Write(name, "x");
        stdfs::last_write_time(file, old);
        return file;
    };
    const auto ours = plant("ConvStat.Dat.4242.7.tmp");
    const auto legacy = plant("ConvStat.Dat.tmp");
    const auto fresh = folder.Write("ConvStat.Dat.4242.8.tmp", "being written");
    const auto other = plant("ConvStat.Dat.backup.tmp");
    const auto folderOfThatName = folder.Path() / "ConvStat.Dat.4242.9.tmp";
    stdfs::create_directory(folderOfThatName);

    ASSERT_FALSE(WriteRunMode(path.string(), 2).has_value());

    EXPECT_FALSE(stdfs::exists(ours));
    EXPECT_FALSE(stdfs::exists(legacy));
    EXPECT_TRUE(stdfs::exists(fresh));
    EXPECT_TRUE(stdfs::exists(other));
    EXPECT_TRUE(stdfs::is_directory(folderOfThatName));
}

TEST(UnchangedState, IsNotWrittenAgain) {
    test::TempFolder folder;
    const auto path = folder.Write("ConvStat.Dat", "2");
    const auto before = stdfs::last_write_time(path) - std::chrono::hours(1);
    stdfs::last_write_time(path, before);
    stdfs::permissions(path, stdfs::perms::owner_read | stdfs::perms::group_read |
                                 stdfs::perms::others_read);

    // Read-only, and holding what would be written: nothing to report, nothing touched.
    EXPECT_FALSE(WriteRunMode(path.string(), 2).has_value());
    EXPECT_EQ(stdfs::last_write_time(path), before);
    stdfs::permissions(path, stdfs::perms::owner_read | stdfs::perms::owner_write);
    // "02" reads as 2, but is not what would be written: rewritten.
    folder.Write("ConvStat.Dat", "02");
    EXPECT_FALSE(WriteRunMode(path.string(), 2).has_value());
    EXPECT_EQ(folder.Read("ConvStat.Dat"), "2");
}

#ifdef _WIN32
unsigned __stdcall StartFunction(void* f) {
    (*static_cast<const std::function<void()>*>(f))();
    return 0;
}
#endif

// Runs two functions on two threads at once (the Windows tool chain's C++ library has no
// std::thread).
void RunTogether(const std::function<void()>& a, const std::function<void()>& b) {
#ifdef _WIN32
    HANDLE threads[2] = {
        reinterpret_cast<HANDLE>(_beginthreadex(
            nullptr, 0, StartFunction, const_cast<std::function<void()>*>(&a), 0, nullptr)),
        reinterpret_cast<HANDLE>(_beginthreadex(
            nullptr, 0, StartFunction, const_cast<std::function<void()>*>(&b), 0, nullptr))};
    WaitForMultipleObjects(2, threads, TRUE, INFINITE);
    CloseHandle(threads[0]);
    CloseHandle(threads[1]);
#else
    std::thread first(a);
    std::thread second(b);
    first.join();
    second.join();
#endif
}

// Two instances that end together, on a disk whose flush is slow: each renames its own whole
// file into place, so the file holds one of the two modes, never an empty or mixed file.
TEST(TwoWriters, EndingTogetherLeaveOneWholeMode) {
    test::TempFolder folder;
    const std::string path = folder.File("ConvStat.Dat");
    fs::SetSyncDelayForTesting(3);
    for (int round = 0; round < 50; ++round) {
        folder.Write("ConvStat.Dat", "0");
        std::atomic<int> ready{0};
        std::atomic<int> failures{0};
        const auto writer = [&](RunMode mode) {
            ++ready;
            while (ready.load() < 2) {
            }
            if (WriteRunMode(path, mode).has_value()) {
                ++failures;
            }
        };
        RunTogether([&] { writer(1); }, [&] { writer(2); });
        const std::string held = folder.Read("ConvStat.Dat").value_or("<none>");
        EXPECT_TRUE(held == "1" || held == "2") << "round " << round << ": \"" << held << '"';
        EXPECT_EQ(failures.load(), 0) << "round " << round;
    }
    fs::SetSyncDelayForTesting(0);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : stdfs::directory_iterator(folder.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "temporary files were left";
}

} // namespace
} // namespace mx

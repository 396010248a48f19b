// ConvData.Dat and ConvStat.Dat as files of every kind, made for real in a temporary folder:
// only a regular file is read, anything else fails to open at once (a FIFO without a writer
// must not hold the program up), and a huge file costs only what the rules read of it.

#include "catalogue/Loader.h"
#include "state/RunMode.h"

#include "tests/core/Pieces.h"
#include "tests/core/SampleCatalogue.h"
#include "tests/core/SpecialFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>

namespace mx {
namespace {

using namespace std::chrono_literals;

class FileKinds : public ::testing::TestWithParam<test::SpecialFile> {
protected:
    void SetUp() override {
        if (!GetParam().make(folder.Path() / "ConvData.Dat") ||
            !GetParam().make(folder.Path() / "ConvStat.Dat")) {
            GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
        }
    }
    // Runs a read on another thread, so that a read that blocks fails the test instead of
    // holding it.
    template <class Read> auto WithinASecond(Read read) {
        auto done = std::async(std::launch::async, read);
        if (done.wait_for(5s) != std::future_status::ready) {
            ADD_FAILURE() << "the read blocks";
            std::quick_exit(1); // the blocked thread cannot be joined
        }
        return done.get();
    }
    test::TempFolder folder;
};

TEST_P(FileKinds, TheCatalogueFailsToOpenAtOnce) {
    const LoadResult result =
        WithinASecond([&] { return LoadCatalogueFile(folder.File("ConvData.Dat")); });
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.failure->error, LoadError::CantOpen);
}

TEST_P(FileKinds, TheStateFileFailsToOpenAtOnce) {
    const StateReadResult result =
        WithinASecond([&] { return ReadRunMode(folder.File("ConvStat.Dat")); });
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(*result.error, StateError::CantOpen);
    EXPECT_EQ(result.mode, 0);
}

TEST_P(FileKinds, TheStateFileIsNeitherWrittenNorReplaced) {
    const auto path = folder.Path() / "ConvStat.Dat";
    const auto before = std::filesystem::symlink_status(path).type();
    const auto written = WithinASecond([&] { return WriteRunMode(path.string(), 2); });
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, StateError::CantOpen);
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "ConvStat.Dat.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Special, FileKinds, ::testing::ValuesIn(test::SpecialFiles()),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(FileLinks, ALinkToARegularFileIsReadAndTheFileReplacedWithTheLinkKept) {
    test::TempFolder folder;
    folder.Write("catalogue.txt", test::kSampleCatalogue);
    folder.Write("mode.txt", "1");
    std::filesystem::create_symlink("catalogue.txt", folder.Path() / "ConvData.Dat");
    std::filesystem::create_symlink(folder.Path() / "mode.txt", folder.Path() / "ConvStat.Dat");
    EXPECT_TRUE(LoadCatalogueFile(folder.File("ConvData.Dat")).ok());
    EXPECT_EQ(ReadRunMode(folder.File("ConvStat.Dat")).mode, 1);

    ASSERT_FALSE(WriteRunMode(folder.File("ConvStat.Dat"), 2).has_value());
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "ConvStat.Dat"));
    EXPECT_EQ(folder.Read("mode.txt"), "2");
}

// A file that is mostly a hole: as long as it says, without taking the disk's room.
std::filesystem::path WithTail(const test::TempFolder& folder, const std::string& name,
                               std::string_view start, std::uintmax_t size) {
    const auto path = folder.Write(name, start);
    std::filesystem::resize_file(path, size);
    return path;
}

TEST(HugeFiles, ACatalogueWithAHugeTailLoadsFromItsFirstBytes) {
    test::TempFolder folder;
    const auto path = WithTail(folder, "ConvData.Dat", std::string(test::kSampleCatalogue) + " ",
                               std::uintmax_t{6} << 30);
    const LoadResult result = LoadCatalogueFile(path.string());
    ASSERT_TRUE(result.ok()) << result.failure->detail;
    EXPECT_EQ(result.catalogue.categories.size(), 2u);
}

TEST(HugeFiles, AHugeCountOverAHugeTailIsStillTheFileEndingEarly) {
    // The room reserved follows the file's size only up to a bound: the count is taken as it
    // stands and the file fails where its units end.
    test::TempFolder folder;
    const auto path =
        WithTail(folder, "ConvData.Dat", "1 0 @a 134217728 0 u u 1 0 ", std::uintmax_t{1} << 30);
    const LoadResult result = LoadCatalogueFile(path.string());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.failure->error, LoadError::BadFile) << result.failure->detail;
}

TEST(HugeFiles, TheStateReaderReadsOnlyTheIntegerOfAHugeFile) {
    test::TempFolder folder;
    struct Case {
        std::string_view start;
        char fill;
        RunMode mode;
    };
    const Case cases[] = {
        {"1", ' ', 1}, {"2", '\0', 2}, {"", '\0', 0}, {"-0x", '2', 0}, {"7", '0', 0},
    };
    for (const Case& c : cases) {
        test::Endless source(std::string(c.start), c.fill);
        const StateReadResult result = ReadRunModeFrom(source);
        EXPECT_FALSE(result.error.has_value()) << c.start;
        EXPECT_EQ(result.mode, c.mode) << c.start;
        EXPECT_LE(source.Taken(), 4096u) << c.start;
    }
    // On disk: "1" followed by 6 GiB that read as NUL bytes.
    const auto path = WithTail(folder, "ConvStat.Dat", "1", std::uintmax_t{6} << 30);
    EXPECT_EQ(ReadRunMode(path.string()).mode, 1);
}

TEST(HugeFiles, TheStateReaderSkipsAnyAmountOfWhiteSpaceAndLeadingZeros) {
    // 64 MiB of blanks, and as many zeros of an octal number, in small pieces: read through to
    // the digit that ends them, with nothing but the reader's chunk held.
    constexpr std::size_t kRun = std::size_t{64} << 20;
    const struct {
        std::string text;
        RunMode mode;
    } cases[] = {
        {std::string(kRun, ' ') + "2", 2},
        {std::string(kRun, '\n') + "\t-" + std::string(kRun, '0') + "2", -2},
        {"0x" + std::string(kRun, '0') + "1f", 31},
    };
    for (const auto& c : cases) {
        test::Pieces pieces(c.text, 4096);
        const StateReadResult result = ReadRunModeFrom(pieces);
        EXPECT_FALSE(result.error.has_value());
        EXPECT_EQ(result.mode, c.mode);
    }
    const std::string onlyBlanks(kRun, ' ');
    test::Pieces blanks(onlyBlanks, 4096);
    EXPECT_EQ(ReadRunModeFrom(blanks).error, StateError::Empty);
}

} // namespace
} // namespace mx

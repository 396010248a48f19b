// ConvData.Dat and ConvStat.Dat as the program meets them in the wild: saved by an editor as
// UTF-8 with its mark, not regular files at all (a FIFO, a link to a device), or huge.
#include "tests/stories/HostileFiles.h"
#include "tests/core/SpecialFiles.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;
using mx::test::PrintTo;

// The story's row (tests/stories).
TEST_F(ConverterTest, ACatalogueSavedAsUtf8WithItsMarkShowsItsTextsInTheProgramsSet) {
    using namespace mx::stories;
    StartNormally(kUtf8Catalogue);
    EXPECT_EQ(Items(IDC_CATEGORY), (std::vector<std::string>{std::string(kUtf8Category)}));
    EXPECT_EQ(Items(IDC_FROM_UNIT),
              (std::vector<std::string>{std::begin(kUtf8Units), std::end(kUtf8Units)}));
    ASSERT_TRUE(Type(kUtf8Typed));
    EXPECT_EQ(Selections(), (std::vector<int>{0, kUtf8Source, kUtf8Target}));
    EXPECT_EQ(Result(), kUtf8Result);
}

class NoRegularFile : public ConverterTest, public ::testing::WithParamInterface<SpecialFile> {};

TEST_P(NoRegularFile, AsTheCatalogueItIsAFileThatCannotBeOpened) {
    ASSERT_TRUE(GetParam().make(dir.Path() / "ConvData.Dat"));
    WriteState("0");
    EXPECT_FALSE(Start());
    ASSERT_EQ(hl::Recorded().messageBoxes.size(), 1u);
    EXPECT_EQ(hl::Recorded().messageBoxes[0].text, "Can't open ConvData.Dat!");
    EXPECT_EQ(hl::Recorded().messageBoxes[0].caption, "File open error");
    EXPECT_EQ(hl::State().exitStatus, 1);
}

TEST_P(NoRegularFile, AsTheStateFileItCannotBeOpenedAtStartNorWrittenAtExit) {
    WriteFiles();
    ASSERT_TRUE(GetParam().make(dir.Path() / "ConvStat.Dat"));
    ASSERT_TRUE(Start());
    ASSERT_EQ(hl::Recorded().messageBoxes.size(), 1u);
    EXPECT_EQ(hl::Recorded().messageBoxes[0].text, "Can't open ConvStat.Dat!");
    EXPECT_TRUE(hl::IsVisible(wnd));

    ASSERT_TRUE(Click(IDC_EXIT));
    ASSERT_EQ(hl::Recorded().messageBoxes.size(), 2u);
    EXPECT_EQ(hl::Recorded().messageBoxes[1].text, "Can't open ConvStat.Dat!");
    EXPECT_EQ(hl::Recorded().messageBoxes[1].caption, "File open error");
    EXPECT_FALSE(std::filesystem::is_regular_file(dir.Path() / "ConvStat.Dat"));
    EXPECT_TRUE(hl::State().quitPosted);
}

// Every kind of file that is no regular file (tests/core/SpecialFiles.h), as the core suite
// opens them too.
INSTANTIATE_TEST_SUITE_P(Kinds, NoRegularFile, ::testing::ValuesIn(SpecialFiles()), CaseName());

// As long as they say, without taking the disk's room: the tail reads as NUL bytes.
void Lengthen(const std::filesystem::path& file, std::uintmax_t size) {
    std::filesystem::resize_file(file, size);
}

TEST_F(ConverterTest, AHugeStateFileGivesItsModeFromItsFirstBytes) {
    WriteFiles();
    WriteState("1");
    Lengthen(dir.Path() / "ConvStat.Dat", std::uintmax_t{4} << 30);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(hl::Recorded().messageBoxes.empty());
    EXPECT_TRUE(hl::IsMinimized(wnd));
    ASSERT_TRUE(Click(IDC_EXIT));
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "1");
}

TEST_F(ConverterTest, ACatalogueWithAHugeTailLoads) {
    WriteFiles(std::string(kSmallCatalogue) + "\n");
    Lengthen(dir.Path() / "ConvData.Dat", std::uintmax_t{4} << 30);
    WriteState("0");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(hl::Recorded().messageBoxes.empty());
    EXPECT_EQ(Items(IDC_CATEGORY), (std::vector<std::string>{"Length", "Temperature"}));
}

} // namespace
} // namespace mx::test

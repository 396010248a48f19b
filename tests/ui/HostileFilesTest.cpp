// ConvData.Dat and ConvStat.Dat as the program meets them in the wild: saved by an editor as
// UTF-8 with its mark, not regular files at all (a FIFO, a link to a device), or huge.
#include "tests/core/SpecialFiles.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;
using mx::test::PrintTo;

// The small catalogue as a Windows editor saves it: the mark, and the micro sign in UTF-8.
constexpr std::string_view kUtf8Catalogue = "\xEF\xBB\xBF"
                                            "1 0\r\n"
                                            "@L\xC3\xA4nge 2 0\r\n"
                                            "metre m 1 0\r\n"
                                            "micrometre \xC2\xB5m 1e-6 0\r\n";

TEST_F(ConverterTest, ACatalogueSavedAsUtf8WithItsMarkShowsItsTextsInTheProgramsSet) {
    StartNormally(kUtf8Catalogue);
    EXPECT_EQ(Items(IDC_CATEGORY), (std::vector<std::string>{"L\xE4nge"}));
    EXPECT_EQ(Items(IDC_FROM_UNIT), (std::vector<std::string>{"metre (m)", "micrometre (\xB5m)"}));
    ASSERT_TRUE(Type("5 \xB5m"));
    EXPECT_EQ(Selections(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Result(), "5e-006");
}

struct SpecialCase {
    const char* name;
    bool (*make)(const std::filesystem::path&);
};

class SpecialFiles : public ConverterTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialFiles, AsTheCatalogueItIsAFileThatCannotBeOpened) {
    ASSERT_TRUE(GetParam().make(dir.Path() / "ConvData.Dat"));
    WriteState("0");
    EXPECT_FALSE(Start());
    ASSERT_EQ(hl::Recorded().messageBoxes.size(), 1u);
    EXPECT_EQ(hl::Recorded().messageBoxes[0].text, "Can't open ConvData.Dat!");
    EXPECT_EQ(hl::Recorded().messageBoxes[0].caption, "File open error");
    EXPECT_EQ(hl::State().exitStatus, 1);
}

TEST_P(SpecialFiles, AsTheStateFileItCannotBeOpenedAtStartNorWrittenAtExit) {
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

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFiles,
                         ::testing::Values(SpecialCase{"Fifo", MakeFifo},
                                           SpecialCase{"LinkToDevZero",
                                                       [](const std::filesystem::path& p) {
                                                           return LinkTo(p, "/dev/zero");
                                                       }}),
                         CaseName());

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

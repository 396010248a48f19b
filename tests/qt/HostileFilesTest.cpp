// The program's files as it meets them in the wild, on the real Qt widgets: a catalogue saved
// as UTF-8 with its mark (its texts shown through the backend's single-byte edge), a FIFO
// that must not hold the start up, a huge state file; and the text of exact ties.
#include <QTest>

#include "app/ConverterApp.h"
#include "resources/resource.h"
#include "tests/core/SpecialFiles.h"
#include "tests/qt/QtProgram.h"
#include "tests/stories/HostileFiles.h"

namespace mx::qttest {
namespace {

using HostileFiles = QtProgram;

// The story's row (tests/stories).
TEST_F(HostileFiles, ACatalogueSavedAsUtf8WithItsMarkShowsItsTexts) {
    using namespace mx::stories;
    Write("ConvData.Dat", kUtf8Catalogue);
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Messages().empty());
    // The program's single-byte texts are Latin-1 where these letters stand.
    const auto shown = [](std::string_view bytes) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    auto* category = Control<QComboBox>(IDC_CATEGORY);
    ASSERT_EQ(category->count(), 1);
    EXPECT_EQ(category->itemText(0), shown(kUtf8Category));
    auto* from = Control<QComboBox>(IDC_FROM_UNIT);
    ASSERT_EQ(from->count(), 2);
    EXPECT_EQ(from->itemText(0), shown(kUtf8Units[0]));
    EXPECT_EQ(from->itemText(1), shown(kUtf8Units[1]));
    QTest::keyClicks(Control<QLineEdit>(IDC_INPUT), shown(kUtf8Typed));
    EXPECT_EQ(from->currentIndex(), kUtf8Source);
    EXPECT_EQ(Control<QComboBox>(IDC_TO_UNIT)->currentIndex(), kUtf8Target);
    EXPECT_EQ(Text(IDC_OUTPUT), kUtf8Result);
}

TEST_F(HostileFiles, AFifoAsTheCatalogueFailsToOpenAtOnce) {
    std::filesystem::remove(Folder() / "ConvData.Dat");
    ASSERT_TRUE(test::MakeFifo(Folder() / "ConvData.Dat"));
    Write("ConvStat.Dat", "0");
    EXPECT_EXIT(StartExpectingTheEnd(), ::testing::ExitedWithCode(1),
                "message box \\[File open error\\] Can't open ConvData.Dat!");
}

TEST_F(HostileFiles, AFifoAsTheStateFileIsReportedAndLeftAlone) {
    ASSERT_TRUE(test::MakeFifo(Folder() / "ConvStat.Dat"));
    ASSERT_TRUE(Start());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Can't open ConvStat.Dat!");
    QTest::mouseClick(Control<QPushButton>(IDC_EXIT), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Messages().size() == 2u; }));
    EXPECT_EQ(Messages()[1].text, "Can't open ConvStat.Dat!");
    EXPECT_EQ(std::filesystem::status(Folder() / "ConvStat.Dat").type(),
              std::filesystem::file_type::fifo);
}

TEST_F(HostileFiles, AHugeStateFileGivesItsMode) {
    Write("ConvStat.Dat", "1");
    std::filesystem::resize_file(Folder() / "ConvStat.Dat", std::uintmax_t{4} << 30);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(MenuAction(ID_RUN_MINIMIZED)->isChecked());
}

TEST_F(HostileFiles, AnExactTieInTheResultIsRoundedAwayFromZero) {
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start());
    QTest::keyClick(Control<QComboBox>(IDC_CATEGORY), Qt::Key_Up); // Length
    auto* input = Control<QLineEdit>(IDC_INPUT);
    QTest::keyClicks(input, "123456.5");
    EXPECT_EQ(Text(IDC_OUTPUT), "123457");
}

} // namespace
} // namespace mx::qttest

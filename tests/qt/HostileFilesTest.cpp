// The program's files as it meets them in the wild, on the real Qt widgets: a catalogue saved
// as UTF-8 with its mark (its texts shown through the backend's single-byte edge), a FIFO
// that must not hold the start up, a huge state file; and the text of exact ties.
#include <QTest>

#include "app/ConverterApp.h"
#include "resources/resource.h"
#include "tests/core/SpecialFiles.h"
#include "tests/qt/QtProgram.h"

namespace mx::qttest {
namespace {

using HostileFiles = QtProgram;

TEST_F(HostileFiles, ACatalogueSavedAsUtf8WithItsMarkShowsItsTexts) {
    Write("ConvData.Dat", "\xEF\xBB\xBF"
                          "1 0\r\n@L\xC3\xA4nge 2 0\r\nmetre m 1 0\r\n"
                          "micrometre \xC2\xB5m 1e-6 0\r\n");
    Write("ConvStat.Dat", "0");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Messages().empty());
    auto* category = Control<QComboBox>(IDC_CATEGORY);
    ASSERT_EQ(category->count(), 1);
    EXPECT_EQ(category->itemText(0), QString::fromUtf8("L\xC3\xA4nge"));
    auto* from = Control<QComboBox>(IDC_FROM_UNIT);
    ASSERT_EQ(from->count(), 2);
    EXPECT_EQ(from->itemText(1), QString::fromUtf8("micrometre (\xC2\xB5m)"));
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

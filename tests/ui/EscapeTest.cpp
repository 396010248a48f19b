// Escape in the converter window on headless, from each control of the story's table
// (tests/stories): the window is minimized and keeps running; the ways of closing it still end
// the program.
#include "tests/stories/Escape.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;

using namespace mx::stories;

class EscapeFrom : public ConverterTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(EscapeFrom, MinimizesAndTheProgramGoesOn) {
    StartNormally();
    ASSERT_TRUE(hl::ClickInto(Ctl(GetParam().id)));
    ASSERT_EQ(hl::Focus(), Ctl(GetParam().id));

    ASSERT_TRUE(hl::PressKey(VK_ESCAPE));
    hl::PumpMessages();

    EXPECT_TRUE(hl::Exists(wnd));
    EXPECT_TRUE(hl::IsVisible(wnd));
    EXPECT_TRUE(hl::IsMinimized(wnd));
    EXPECT_FALSE(hl::State().quitPosted);
    // The mode is written by the exit sequence alone.
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "0");
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, ID_RUN_MINIMIZED));
    ASSERT_TRUE(hl::RestoreFromTaskbar(wnd));
    ASSERT_TRUE(hl::ClickCloseBox(wnd));
    EXPECT_FALSE(hl::Exists(wnd));
    EXPECT_EQ(dir.Read("ConvStat.Dat"), "1");
}

INSTANTIATE_TEST_SUITE_P(EveryControl, EscapeFrom, ::testing::ValuesIn(kEscapeFocus), CaseName{});

} // namespace
} // namespace mx::test

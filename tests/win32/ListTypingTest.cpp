// Typing into the lists' edit parts of the real program: the typed text chooses the entry and
// the result follows; the edit part shows the entry once the focus leaves. And the dropped
// list: as wide as its longest entry, up to 15 entries tall.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/stories/ListTyping.h"
#include "tests/win32/Session.h"

namespace mxtest {
namespace {

constexpr int kTemperature = mx::stories::kTemperatureCategory;
constexpr int kCelsius = mx::stories::kCelsiusUnit;

class ListTyping : public Session {
protected:
    // Types into a list's edit part (the window that has the focus once the list has it).
    void TypeIntoList(int id, std::string_view text) const {
        FocusControl(m_main, Control(id));
        Settle();
        const HWND edit = FocusedWindow(m_main);
        ASSERT_NE(edit, nullptr);
        Send(edit, EM_SETSEL, 0, -1);
        TypeText(edit, text);
        Settle();
    }
};

// The story's table (tests/stories), row after row in one run, each from the same start.
TEST_F(ListTyping, TheTypedTextChoosesTheEntryAndTheResultFollows) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    for (const mx::stories::TypedCase& c : mx::stories::kTypedCases) {
        SCOPED_TRACE(c.name);
        Choose(IDC_CATEGORY, kTemperature);
        Choose(IDC_FROM_UNIT, kCelsius);
        Choose(IDC_TO_UNIT, kCelsius);
        Type("100");
        ASSERT_EQ(Result(), "100");

        TypeIntoList(c.list, c.typed);
        EXPECT_EQ(Selection(IDC_CATEGORY), c.category);
        EXPECT_EQ(Selection(IDC_FROM_UNIT), c.source);
        EXPECT_EQ(Selection(IDC_TO_UNIT), c.target);
        EXPECT_EQ(Result(), c.result);
        EXPECT_EQ(ComboItems(Control(IDC_FROM_UNIT)).front(), c.firstSource);
        EXPECT_EQ(Text(Control(c.list)), c.typed) << "the text is the user's while the focus stays";

        // The focus leaves: the edit part shows its entry, and the next change converts with
        // what the lists show.
        FocusControl(m_main, Control(IDC_INPUT));
        Settle();
        EXPECT_EQ(Text(Control(c.list)), c.shownAfterwards);
        Type("100");
        EXPECT_EQ(Result(), c.result);
    }
}

// A category of 20 units, one with a long name.
std::string ManyUnits() {
    std::string catalogue = "1 0\n@Pressure 20 0\n";
    for (int i = 1; i < 20; ++i) {
        catalogue += "unit_" + std::to_string(i) + " u" + std::to_string(i) + " 1 0\n";
    }
    catalogue += "kilogram-force_per_square_centimetre kgf/cm^2 98066.5 0\n";
    return catalogue;
}

TEST_F(ListTyping, TheDroppedListIsWideEnoughForItsLongestEntryAndFifteenEntriesTall) {
    Start(std::string("0"), ManyUnits());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    const HWND list = Control(IDC_FROM_UNIT);
    const std::string longest = "kilogram-force per square centimetre (kgf/cm^2)";
    ASSERT_EQ(ComboItems(list).back(), longest);

    Send(list, CB_SHOWDROPDOWN, TRUE);
    Settle();
    ASSERT_TRUE(Send(list, CB_GETDROPPEDSTATE) != 0);
    // The dialog's font is the system font.
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SIZE extent{};
    GetTextExtentPoint32A(dc, longest.data(), static_cast<int>(longest.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    RECT field{};
    GetWindowRect(list, &field);
    const auto droppedWidth = static_cast<LONG>(Send(list, CB_GETDROPPEDWIDTH));
    EXPECT_GE(droppedWidth, extent.cx) << "the longest entry is cut";
    EXPECT_GT(droppedWidth, field.right - field.left);

    // The dropped list is a window of its own, on the desktop.
    const HWND dropped = VisibleWindowOfClass(m_program->Id(), "ComboLBox");
    ASSERT_NE(dropped, nullptr);
    RECT client{};
    GetClientRect(dropped, &client);
    const auto itemHeight = static_cast<LONG>(Send(list, CB_GETITEMHEIGHT, 0));
    EXPECT_EQ(client.bottom / itemHeight, 15)
        << client.bottom << " pixels, entries of " << itemHeight;
    RECT outer{};
    GetWindowRect(dropped, &outer);
    EXPECT_GE(outer.right - outer.left, extent.cx);
    // Twenty entries in fifteen rows, filled while the window started: the list scrolls.
    EXPECT_NE(GetWindowLongA(dropped, GWL_STYLE) & WS_VSCROLL, 0);
    Send(list, CB_SHOWDROPDOWN, FALSE);
    EXPECT_EQ(Exit(), std::optional<DWORD>(0));
}

} // namespace
} // namespace mxtest

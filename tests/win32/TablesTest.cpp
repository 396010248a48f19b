// The reference table dialogs, opened from the Tables menu: their lists, Copy, and the keys
// that close them.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

// Opens each reference table from the running converter and checks it as a modal dialog: its place
// over the owner, its rows, what Copy leaves on the clipboard and how the keys close it. A
// parameter row names the menu command, the caption by which the dialog is found and one list row
// with the value expected from it. Each dialog is closed again within its test, and the owner is
// then expected to be usable or unchanged.
struct Table {
    const char* name;
    int command;
    const char* caption;
    std::size_t rows;
    const char* rowStart; // the row to copy from
    const char* value;    // what Copy puts on the clipboard
};

class Tables : public Session, public ::testing::WithParamInterface<Table> {
protected:
    // The command is posted because its handler returns only when the dialog closes; a sent one
    // would block here, before the dialog could be looked for.
    HWND Open(const Table& table) {
        PostCommand(table.command);
        return m_program->WaitForWindow(table.caption);
    }
};

RECT WindowRect(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

TEST_P(Tables, ListsTheRowsAndCopiesTheSelectedValue) {
    const Table& table = GetParam();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    const HWND dialog = Open(table);
    ASSERT_NE(dialog, nullptr) << "no dialog " << table.caption;
    // A modal dialog disables its owner while it is up; the end of the test waits for the owner to
    // be enabled again.
    EXPECT_FALSE(IsWindowEnabled(m_main));
    const RECT owner = WindowRect(m_main);
    const RECT box = WindowRect(dialog);
    EXPECT_NEAR((box.left + box.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, (owner.top + owner.bottom) / 2, 1);

    const HWND list = Item(dialog, IDC_TABLE);
    const std::vector<std::string> rows = ListItems(list);
    EXPECT_EQ(rows.size(), table.rows);
    EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);
    // Only the start of a row is compared, as the rest of the row holds further columns such as
    // the value.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& text) {
        return text.starts_with(table.rowStart);
    });
    ASSERT_NE(row, rows.end()) << "no row " << table.rowStart;
    // LB_SETCURSEL sends the dialog no selection notice, so Copy has to find the selected row when
    // it is pressed.
    Send(list, LB_SETCURSEL, static_cast<WPARAM>(row - rows.begin()));

    // Emptied first, so that text left by an earlier test cannot pass for the copied value.
    ASSERT_TRUE(ClearClipboard());
    const HWND copy = Item(dialog, IDC_COPY);
    for (int press = 0; press < 2; ++press) {
        Send(dialog, WM_COMMAND, MAKEWPARAM(IDC_COPY, BN_CLICKED), reinterpret_cast<LPARAM>(copy));
        const auto block = ClipboardText();
        ASSERT_TRUE(block.has_value());
        // The block must end with its terminating zero and hold nothing more: "10" makes three
        // bytes. The second press checks that Copy can be repeated and leaves the dialog open.
        EXPECT_EQ(block->bytes, std::string(table.value) + '\0');
        EXPECT_TRUE(IsWindowVisible(dialog));
    }

    // The Exit button has the focus and is the default: Enter ends the dialog.
    const HWND exit = Item(dialog, IDOK);
    EXPECT_EQ(FocusedWindow(dialog), exit);
    PostKey(exit, VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(m_main) != FALSE; }));
}

// Values are compared as text, so Copy must not reformat them: the comma in "7,35E+22" and the
// exponent in "12.566370614E-7" stay as they are listed.
INSTANTIATE_TEST_SUITE_P(
    Menu, Tables,
    ::testing::Values(Table{"Physical", ID_TABLES_PHYSICAL, "Physical constants", 18,
                            "permeability of vacuum", "12.566370614E-7"},
                      Table{"PhysicalNeutron", ID_TABLES_PHYSICAL, "Physical constants", 18,
                            "mass of neutron", "1.6749543E-27"},
                      Table{"Astronomical", ID_TABLES_ASTRONOMICAL, "Astronomical constants", 12,
                            "moon's mass", "7,35E+22"},
                      Table{"PrefixDeka", ID_TABLES_PREFIXES, "SI Prefixes", 16, "deka", "10"},
                      Table{"PrefixMikro", ID_TABLES_PREFIXES, "SI Prefixes", 16, "mikro\t\t\xB5\t",
                            "0.000001"}),
    [](const auto& param) { return std::string(param.param.name); });

using TableKeys = Session;

// The first round leaves row 3 selected before Escape; the second then shows that nothing of it is
// carried over into a new dialog.
TEST_F(TableKeys, EscapeEndsTheDialogAndReopeningShowsTheFullListUnselected) {
    Start();
    for (int opening = 0; opening < 2; ++opening) {
        PostCommand(ID_TABLES_PREFIXES);
        const HWND dialog = m_program->WaitForWindow("SI Prefixes");
        ASSERT_NE(dialog, nullptr);
        const HWND list = Item(dialog, IDC_TABLE);
        EXPECT_EQ(Send(list, LB_GETCOUNT), 16);
        EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);
        Send(list, LB_SETCURSEL, 3);
        PostKey(FocusedWindow(dialog), VK_ESCAPE);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    }
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(m_main) != FALSE; }));
}

TEST_F(TableKeys, DialogOverAnOwnerAtTheScreensEdgeStaysOnTheWorkArea) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    // With the owner in the corner of the work area, a dialog larger than the owner would stick
    // out at the left or top if it were merely centred.
    SetWindowPos(m_main, nullptr, area.left, area.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();
    PostCommand(ID_TABLES_PHYSICAL);
    const HWND dialog = m_program->WaitForWindow("Physical constants");
    ASSERT_NE(dialog, nullptr);
    const RECT box = WindowRect(dialog);
    EXPECT_GE(box.left, area.left);
    EXPECT_GE(box.top, area.top);
    EXPECT_LE(box.right, area.right);
    EXPECT_LE(box.bottom, area.bottom);
    PostKey(Item(dialog, IDOK), VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
}

TEST_F(TableKeys, DialogOfAMinimizedOwnerIsCentredOnTheWorkArea) {
    Start(std::string("1"));
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(m_main) != FALSE; }));
    // This takes the system menu's way to the About box, which also works while the window is
    // minimized. It is posted because OnSysCommand runs the box modally before it returns.
    Post(m_main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    const HWND about = m_program->WaitForWindow("About Mensuratrix");
    ASSERT_NE(about, nullptr);
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const RECT box = WindowRect(about);
    // A minimized owner offers no useful rectangle to centre on, so the work area takes its place.
    EXPECT_NEAR((box.left + box.right) / 2, (area.left + area.right) / 2, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, (area.top + area.bottom) / 2, 1);
    PostKey(Item(about, IDOK), VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
    // Opening and closing the box must not restore the owner.
    EXPECT_TRUE(IsIconic(m_main));
}

} // namespace
} // namespace mxtest

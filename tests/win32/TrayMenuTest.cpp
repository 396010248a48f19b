// The tray icon's menu with the real mouse (xdotool): the right button on the icon opens it,
// Restore brings the window back, Exit ends the program through the exit sequence.
#include <gtest/gtest.h>

#include <string>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

class TrayMenu : public Session {
protected:
    static bool Xdotool(const std::string& arguments) { return RunUnix("xdotool " + arguments); }
    static bool ClickAt(POINT at, int button) {
        return Xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                       " click " + std::to_string(button));
    }
    // The program's popup menu window, when one is up.
    HWND OpenMenu() const { return VisibleWindowOfClass(m_program->Id(), "#32768"); }
    // Puts the window into the tray and opens the icon's menu with the right button; the centre
    // of the menu's item (0 or 1), or nothing.
    std::optional<POINT> OpenTrayMenuItem(int item) {
        Start(std::string("2"));
        if (!WaitUntil([&] { return IsWindowVisible(m_main) == FALSE; })) {
            return std::nullopt;
        }
        std::optional<POINT> icon;
        if (!WaitUntil([&] { return (icon = FirstTrayIcon()).has_value(); }) ||
            !ClickAt(*icon, 3)) {
            return std::nullopt;
        }
        HWND menu = nullptr;
        if (!WaitUntil([&] { return (menu = OpenMenu()) != nullptr; })) {
            return std::nullopt;
        }
        // Two items of one height inside the menu's frame.
        RECT rect{};
        GetWindowRect(menu, &rect);
        const LONG frame = 3;
        const LONG itemHeight = (rect.bottom - rect.top - 2 * frame) / 2;
        return POINT{(rect.left + rect.right) / 2,
                     rect.top + frame + itemHeight * item + itemHeight / 2};
    }
};

TEST_F(TrayMenu, RestoreBringsTheWindowBack) {
    const auto restore = OpenTrayMenuItem(0);
    ASSERT_TRUE(restore.has_value()) << "no tray menu";
    // The left press has not happened: the window is still in the tray while the menu is up.
    EXPECT_FALSE(IsWindowVisible(m_main));
    ASSERT_TRUE(ClickAt(*restore, 1));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    EXPECT_TRUE(WaitUntil([&] { return !FirstTrayIcon().has_value(); })) << "the icon stayed";
    EXPECT_FALSE(IsIconic(m_main));
    EXPECT_EQ(Exit(), std::optional<DWORD>(0));
}

TEST_F(TrayMenu, ExitEndsTheProgramAndKeepsTheMode) {
    const auto exit = OpenTrayMenuItem(1);
    ASSERT_TRUE(exit.has_value()) << "no tray menu";
    ASSERT_TRUE(ClickAt(*exit, 1));
    EXPECT_EQ(m_program->WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("2"));
    EXPECT_TRUE(WaitUntil([&] { return !FirstTrayIcon().has_value(); })) << "the icon stayed";
}

// The menu takes its keys every time it opens: R restores, X exits. Several runs, since a menu
// without the keyboard fails only some of the time.
//
// Wine's fault, not the program's: the first tray menu after Wine's notification area (its
// explorer.exe) started gets no key, because the click on the icon gives that process the X
// keyboard focus after the menu's owner has taken it. That menu is chosen with the mouse instead;
// every later one must take its key.
struct MenuKey {
    const char* name;
    const char* key;
    int item;
    bool restores; // else it ends the program
};

bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

class TrayMenuKeys : public TrayMenu, public ::testing::WithParamInterface<MenuKey> {
protected:
    bool Chosen() const {
        if (GetParam().restores) {
            return WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; });
        }
        return m_program->WaitForExit().has_value();
    }
};

TEST_P(TrayMenuKeys, EveryMenuTakesItsKey) {
    constexpr int kRuns = 6;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto item = OpenTrayMenuItem(GetParam().item);
        ASSERT_TRUE(item.has_value()) << "no tray menu";
        // A person's key comes a moment after the menu: Wine hands the X keyboard to the menu's
        // owner once the X server has shown it, a few milliseconds after the menu.
        Sleep(300);
        ASSERT_TRUE(Xdotool(std::string("key ") + GetParam().key));
        if (!Chosen()) {
            ASSERT_TRUE(run == 0 && UnderWine()) << "the menu did not take " << GetParam().key;
            ASSERT_TRUE(ClickAt(*item, 1));
            ASSERT_TRUE(Chosen()) << "the menu's item did not take the mouse either";
        }
        if (GetParam().restores) {
            EXPECT_EQ(Exit(), std::optional<DWORD>(0));
        }
        m_program.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, TrayMenuKeys,
                         ::testing::Values(MenuKey{"Restore", "r", 0, true},
                                           MenuKey{"Exit", "x", 1, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(TrayMenu, TheLeftPressStillRestoresAtOnce) {
    Start(std::string("2"));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) == FALSE; }));
    std::optional<POINT> icon;
    ASSERT_TRUE(WaitUntil([&] { return (icon = FirstTrayIcon()).has_value(); }));
    ASSERT_TRUE(ClickAt(*icon, 1));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    EXPECT_EQ(OpenMenu(), nullptr);
}

} // namespace
} // namespace mxtest

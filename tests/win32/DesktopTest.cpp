// Smoke tests with real keyboard and mouse input from the X server (xdotool), the way a user
// drives the program, and the screenshots for the documentation.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

constexpr int kLength = 0, kKilometre = 1, kMetre = 0, kInch = 2;

class Desktop : public Session {
protected:
    void StartVisible() {
        ASSERT_TRUE(ClearClipboard());
        Start();
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
        Settle();
    }
    static bool Xdotool(const std::string& arguments) { return RunUnix("xdotool " + arguments); }
    // Gives the converter window the X server's keyboard focus. xdotool's search dies of a
    // BadWindow error when a window goes while it looks: tried again then.
    static bool FocusConverter() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (Xdotool("search --onlyvisible --name '^The Mensuratrix$' windowfocus --sync")) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(Desktop, TypeAQuantityPressEnterAndClickTheTrayIcon) {
    StartVisible();
    ASSERT_TRUE(FocusConverter());
    ASSERT_TRUE(Xdotool("type --delay 30 '5000 km'"));
    ASSERT_TRUE(WaitUntil([&] { return Input() == "5000 km"; })) << Input();
    Settle();
    EXPECT_EQ(Selection(IDC_CATEGORY), kLength);
    EXPECT_EQ(Selection(IDC_FROM_UNIT), kKilometre);
    EXPECT_EQ(Selection(IDC_TO_UNIT), kMetre);
    EXPECT_EQ(Result(), "5e+006");

    ASSERT_TRUE(Xdotool("key Return"));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) == FALSE; }))
        << "Enter did not put the window into the tray";

    std::optional<POINT> icon;
    ASSERT_TRUE(WaitUntil([&] { return (icon = FirstTrayIcon()).has_value(); })) << "no tray icon";
    ASSERT_TRUE(Xdotool("mousemove " + std::to_string(icon->x) + " " + std::to_string(icon->y) +
                        " click 1"));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }))
        << "the click on the tray icon did not bring the window back";
    EXPECT_TRUE(WaitUntil([&] { return !FirstTrayIcon().has_value(); })) << "the icon stayed";
    EXPECT_EQ(Input(), "5000 km");
}

TEST_F(Desktop, F1AsksForHelpAndShiftF1DoesNot) {
    m_programPath = CopyProgramIntoWorkspace();
    StartVisible();
    ASSERT_TRUE(FocusConverter());
    ASSERT_TRUE(Xdotool("key shift+F1"));
    Settle();
    EXPECT_FALSE(m_program->WaitForMessageBox(1000ms).has_value());

    ASSERT_TRUE(Xdotool("key F1"));
    const auto box = m_program->WaitForMessageBox();
    ASSERT_TRUE(box.has_value()) << "F1 asked for no help";
    EXPECT_EQ(box->text, "Failed to launch help.");
    Send(box->hwnd, WM_COMMAND, IDOK, 0);
}

// Screenshots of the converter window and a table dialog, written to the folder named by
// MX_SCREENSHOTS (a Unix path); skipped without it. For the documentation:
//   MX_SCREENSHOTS=$PWD/docs tests/win32/run-driver DRIVER.exe Mensuratrix.exe
//   --gtest_filter=Desktop.Screenshots
TEST_F(Desktop, Screenshots) {
    const char* folder = std::getenv("MX_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0') {
        GTEST_SKIP() << "MX_SCREENSHOTS names no folder";
    }
    const char* display = std::getenv("MX_DISPLAY");
    const auto shoot = [&](HWND window, const std::string& name) {
        RECT rect{};
        GetWindowRect(window, &rect);
        const std::string geometry = std::to_string(rect.right - rect.left) + "x" +
                                     std::to_string(rect.bottom - rect.top) + "+" +
                                     std::to_string(rect.left) + "+" + std::to_string(rect.top);
        return RunUnix("import -display " + std::string(display ? display : ":0") +
                       " -window root -crop " + geometry + " +repage " + folder + "/" + name);
    };
    StartVisible();
    ASSERT_TRUE(FocusConverter());
    ASSERT_TRUE(Xdotool("type --delay 30 '12.5 km'"));
    ASSERT_TRUE(WaitUntil([&] { return Input() == "12.5 km"; }));
    Choose(IDC_TO_UNIT, kInch);
    FocusControl(m_main, Control(IDC_INPUT));
    Settle();
    Sleep(300);
    EXPECT_TRUE(shoot(m_main, "win32-converter.png"));

    PostCommand(ID_TABLES_PHYSICAL);
    const HWND table = m_program->WaitForWindow("Physical constants");
    ASSERT_NE(table, nullptr);
    Send(Item(table, IDC_TABLE), LB_SETCURSEL, 13);
    Sleep(300);
    EXPECT_TRUE(shoot(table, "win32-constants.png"));
    PostKey(Item(table, IDOK), VK_RETURN);
}

} // namespace
} // namespace mxtest

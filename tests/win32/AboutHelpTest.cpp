// The About box from the menu bar and the system menu, the help request, and Escape in the
// converter window.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "tests/win32/Session.h"

namespace mxtest {
namespace {

// One way to open the box: a message posted to the converter window with an lParam of 0.
struct Opening {
    const char* name;
    UINT message;
    WPARAM wParam;
};

class About : public Session, public ::testing::WithParamInterface<Opening> {};

// Walks the direct children in window order and keeps the text of those whose class is exactly
// "Static"; children of children are not visited.
std::vector<std::string> StaticTexts(HWND dialog) {
    std::vector<std::string> texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) == "Static") {
            texts.push_back(Text(child));
        }
    }
    return texts;
}

TEST_P(About, OpensModallyAndEnterClosesIt) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    // Posted, because handling it runs the modal dialog: a send would not return until the box had
    // closed.
    Post(m_main, GetParam().message, GetParam().wParam, 0);
    const HWND about = m_program->WaitForWindow("About Mensuratrix");
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(IsWindowEnabled(m_main));
    const std::vector<std::string> texts = StaticTexts(about);
    // Searched for one by one, so further static texts and their order do not matter.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Mensuratrix Version 1.0"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Programmed and designed by:"), texts.end());

    const HWND ok = Item(about, IDOK);
    EXPECT_EQ(FocusedWindow(about), ok);
    PostKey(ok, VK_RETURN);
    // The program handles the key in its own time, so the closing and the enabling are both waited
    // for.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(m_main) != FALSE; }));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, About,
    ::testing::Values(Opening{"MenuBar", WM_COMMAND, ID_ABOUT},
                      Opening{"SystemMenu", WM_SYSCOMMAND, IDM_ABOUTBOX},
                      // The system's low four bits of a system command are ignored.
                      Opening{"SystemMenuLowBits", WM_SYSCOMMAND, IDM_ABOUTBOX | 0x3}),
    [](const auto& param) { return std::string(param.param.name); });

struct Closing {
    const char* name;
    UINT message; // posted to the About box (a key goes to its focused OK button)
    WPARAM wParam;
};

class AboutClosing : public Session, public ::testing::WithParamInterface<Closing> {};

TEST_P(AboutClosing, ReturnsToTheEnabledConverterWindow) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    PostCommand(ID_ABOUT);
    const HWND about = m_program->WaitForWindow("About Mensuratrix");
    ASSERT_NE(about, nullptr);
    // Keys go to the focused button, as real typing would, and reach the dialog through its
    // message loop; the other messages are addressed to the dialog itself.
    if (GetParam().message == WM_KEYDOWN) {
        PostKey(Item(about, IDOK), static_cast<UINT>(GetParam().wParam));
    } else {
        Post(about, GetParam().message, GetParam().wParam, 0);
    }
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(m_main) != FALSE; }));
    // An Enter that went on to the converter would put it into the tray and hide it.
    EXPECT_TRUE(IsWindowVisible(m_main));
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutClosing,
                         ::testing::Values(Closing{"Enter", WM_KEYDOWN, VK_RETURN},
                                           Closing{"Escape", WM_KEYDOWN, VK_ESCAPE},
                                           Closing{"CloseBox", WM_SYSCOMMAND, SC_CLOSE},
                                           Closing{"OkButton", WM_COMMAND, IDOK}),
                         [](const auto& param) { return std::string(param.param.name); });

using Help = Session;

TEST_F(Help, MissingHelpPageIsReportedAndTheProgramGoesOn) {
    const PageOpener opener;
    // The program runs from a copy in the workspace, so this test decides whether a help page lies
    // beside it; here there is none.
    m_programPath = CopyProgramIntoWorkspace();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    PostCommand(ID_HELP);
    const auto box = m_program->WaitForMessageBox();
    ASSERT_TRUE(box.has_value()) << "no message box";
    EXPECT_EQ(box->caption, "Mensuratrix");
    EXPECT_EQ(box->text, "Failed to launch help.");
    // The box has to be answered first: the converter is enabled again and can exit with code 0
    // only once it is gone.
    Send(box->hwnd, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box->hwnd); }));
    Settle();
    EXPECT_TRUE(IsWindowEnabled(m_main));
    EXPECT_EQ(Exit(), std::optional<DWORD>(0));
}

TEST_F(Help, OpensTheHelpPageBesideTheProgram) {
    const PageOpener opener;
    m_programPath = CopyProgramIntoWorkspace();
    // Written before the program starts, so the page is in place when help is asked for.
    m_workspace.Write("Mensuratrix.html", "<!DOCTYPE html><title>Mensuratrix</title>");
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) != FALSE; }));
    PostCommand(ID_HELP);
    // Opening the page leaves this file behind, and its content is the path that was opened.
    ASSERT_TRUE(WaitUntil([&] { return m_workspace.Exists("Mensuratrix.html.opened"); }))
        << "the help page was not opened";
    const auto opened = m_workspace.Read("Mensuratrix.html.opened");
    ASSERT_TRUE(opened.has_value());
    // Compared as paths, so a forward slash and a backslash count as the same separator.
    EXPECT_EQ(std::filesystem::path(*opened), m_workspace.Dir() / "Mensuratrix.html");
    EXPECT_FALSE(m_program->WaitForMessageBox(500ms).has_value());
}

using Escape = Session;

TEST_F(Escape, MinimizesTheConverterWindowWithoutWritingState) {
    Start(std::string("2"));
    // With the state "2" the window ends up hidden, so it has to be brought back before Escape can
    // be tried.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(m_main) == FALSE; }));
    // The tray icon's message for a left press on icon 1, which shows the window again.
    Post(m_main, WM_USER, 1, WM_LBUTTONDOWN);
    Settle();
    const HWND input = Control(IDC_INPUT);
    FocusControl(m_main, input);
    PostKey(input, VK_ESCAPE);
    Settle();
    // A minimized window still counts as visible, while one in the tray does not; the two checks
    // together tell these apart.
    EXPECT_TRUE(IsWindowVisible(m_main));
    EXPECT_TRUE(IsIconic(m_main));
    // Still the starting "2", although the window has since been shown and minimized.
    EXPECT_EQ(m_workspace.Read("ConvStat.Dat"), std::optional<std::string>("2"));
}

} // namespace
} // namespace mxtest

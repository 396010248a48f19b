// Message maps: a derived class's entry wins over its base's, the base's entries serve what the
// derived map lacks, notifications are told apart by their code, and WindowProc sees every
// message before the map; the framework keeps the Help button only when the main window handles
// ID_HELP.
#include <string>
#include <vector>

#include "tests/platform/Fixture.h"

namespace mfx::conformance {
namespace {

using Calls = std::vector<std::string>;

// An edit tells its dialog of the focus too (EN_SETFOCUS, EN_KILLFOCUS) on Win32.
constexpr int kEnSetFocus = 0x0100;
constexpr int kEnKillFocus = 0x0200;

class BaseDlg : public CDialog {
public:
    BaseDlg() : CDialog(IDD_CONVERTER) {}
    Calls calls;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && HIWORD(wParam) != kEnSetFocus &&
            HIWORD(wParam) != kEnKillFocus) {
            calls.push_back("windowproc");
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

protected:
    void OnCopyBase() { calls.push_back("base copy"); }
    void OnPasteBase() { calls.push_back("base paste"); }
    DECLARE_MESSAGE_MAP()
};

class DerivedDlg : public BaseDlg {
protected:
    void OnCopyDerived() { calls.push_back("derived copy"); }
    void OnInputChange() { calls.push_back("input change"); }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(BaseDlg, CDialog)
    ON_BN_CLICKED(IDC_COPY, OnCopyBase)
    ON_BN_CLICKED(IDC_PASTE, OnPasteBase)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(DerivedDlg, BaseDlg)
    ON_BN_CLICKED(IDC_COPY, OnCopyDerived)
    ON_EN_CHANGE(IDC_INPUT, OnInputChange)
END_MESSAGE_MAP()
// clang-format on

TEST_F(Conformance, DerivedMapEntriesWinAndBaseEntriesServeTheRest) {
    DerivedDlg dlg;
    ASSERT_NE(dlg.Create(IDD_CONVERTER), FALSE);
    Pump();
    dlg.calls.clear();
    ASSERT_TRUE(Click(dlg.GetDlgItemHandle(IDC_COPY)));
    ASSERT_TRUE(Click(dlg.GetDlgItemHandle(IDC_PASTE)));
    Pump();
    EXPECT_EQ(dlg.calls, (Calls{"windowproc", "derived copy", "windowproc", "base paste"}));
    dlg.DestroyWindow();
}

TEST_F(Conformance, TheNotificationCodeIsPartOfTheMatch) {
    DerivedDlg dlg;
    ASSERT_NE(dlg.Create(IDD_CONVERTER), FALSE);
    const HWND input = dlg.GetDlgItemHandle(IDC_INPUT);
    Pump();
    dlg.calls.clear();
    // A click code from the input field matches no entry; its EN_CHANGE does.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INPUT, BN_CLICKED), reinterpret_cast<LPARAM>(input));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INPUT, EN_CHANGE), reinterpret_cast<LPARAM>(input));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COPY, EN_CHANGE), 0);
    EXPECT_EQ(dlg.calls, (Calls{"windowproc", "windowproc", "input change", "windowproc"}));
    dlg.DestroyWindow();
}

TEST_F(Conformance, MapLookupWalksTheChainToTheFrameworksEntries) {
    const MsgMap* map = DerivedDlg().GetMessageMap();
    EXPECT_NE(FindMessageEntry(map, WM_COMMAND, MAKEWPARAM(IDC_COPY, BN_CLICKED)), nullptr);
    EXPECT_NE(FindMessageEntry(map, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0)), nullptr);
    EXPECT_NE(FindMessageEntry(map, WM_INITDIALOG, 0), nullptr);
    EXPECT_EQ(FindMessageEntry(map, WM_TIMER, 0), nullptr);
    EXPECT_EQ(FindMessageEntry(map, WM_COMMAND, MAKEWPARAM(IDC_EXIT, BN_CLICKED)), nullptr);
}

struct HelpButtonCase {
    const char* name;
    bool mainHandlesHelp;
};

void PrintTo(const HelpButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpButton : public Conformance, public ::testing::WithParamInterface<HelpButtonCase> {};

// The Help button stays only when the main window's map handles ID_HELP.
TEST_P(HelpButton, StaysOnlyWhenTheMainWindowHandlesHelp) {
    Probe handles;    // its map has ID_HELP
    DerivedDlg lacks; // its map has not
    CDialog& window = GetParam().mainHandlesHelp ? static_cast<CDialog&>(handles) : lacks;
    AfxGetApp()->m_pMainWnd = &window;
    ASSERT_NE(window.Create(IDD_CONVERTER), FALSE);
    CWnd* help = window.GetDlgItem(ID_HELP);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->IsWindowVisible() != FALSE, GetParam().mainHandlesHelp);
    AfxGetApp()->m_pMainWnd = nullptr;
    window.DestroyWindow();
}

const HelpButtonCase kHelpButtons[] = {{"MainHandlesHelp", true}, {"MainLacksHelp", false}};
INSTANTIATE_TEST_SUITE_P(MessageMap, HelpButton, ::testing::ValuesIn(kHelpButtons),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace mfx::conformance

// Message maps: a derived class's entry wins over its base's, the base's entries serve what the
// derived map lacks, notifications are told apart by their code, and WindowProc sees every
// message before the map.
#include <gtest/gtest.h>

#include "platform/WinApp.h"
#include "tests/headless/TestDialog.h"

namespace mfx::test {
namespace {

namespace hl = mfx::headless;

// Two small dialog classes with overlapping message maps show which handler a message reaches.
// BaseDlg logs each WM_COMMAND in WindowProc before passing it to CDialog, and the handlers log to
// the same calls list, so the list gives the order of both steps. The tests either click controls
// and send commands to a created dialog, or search the map chain directly with FindMessageEntry.
// The last test uses the same lookup difference to decide whether the Help button is shown.
class BaseDlg : public CDialog {
public:
    BaseDlg() : CDialog(IDD_CONVERTER) {}
    std::vector<std::string> calls;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            calls.push_back("windowproc");
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

protected:
    void OnCopyBase() { calls.push_back("base copy"); }
    void OnPasteBase() { calls.push_back("base paste"); }
    DECLARE_MESSAGE_MAP()
};

// Repeats the base's IDC_COPY entry, leaves out IDC_PASTE and adds an edit notification, which
// gives one case each of overriding, inheriting and extending. It inherits WindowProc, so
// "windowproc" is still logged for it.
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

TEST(MessageMap, DerivedEntriesWinAndBaseEntriesServeTheRest) {
    hl::Reset();
    DerivedDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
    dlg.calls.clear();

    hl::Click(hl::Control(dlg.m_hWnd, IDC_COPY));
    hl::Click(hl::Control(dlg.m_hWnd, IDC_PASTE));

    // Copy is found in the derived map and the search stops there, so "base copy" is absent. Paste
    // is not in that map and is found one step up the chain.
    EXPECT_EQ(dlg.calls,
              (std::vector<std::string>{"windowproc", "derived copy", "windowproc", "base paste"}));
}

TEST(MessageMap, TheNotificationCodeIsPartOfTheMatch) {
    hl::Reset();
    DerivedDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONVERTER));
    HWND input = hl::Control(dlg.m_hWnd, IDC_INPUT);
    dlg.calls.clear();

    // A click code from the input field matches no entry; its EN_CHANGE does.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INPUT, BN_CLICKED), reinterpret_cast<LPARAM>(input));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INPUT, EN_CHANGE), reinterpret_cast<LPARAM>(input));
    // The mirror case: the id IDC_COPY has an entry, but for BN_CLICKED, so an EN_CHANGE with that
    // id runs no handler and leaves just "windowproc".
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COPY, EN_CHANGE), 0);

    EXPECT_EQ(dlg.calls,
              (std::vector<std::string>{"windowproc", "windowproc", "input change", "windowproc"}));
}

TEST(MessageMap, LookupWalksTheChainToTheFrameworksEntries) {
    // The temporary dialog is gone after this statement while the map is still used below, so a
    // map must not live inside its object.
    const MsgMap* map = DerivedDlg().GetMessageMap();
    EXPECT_NE(FindMessageEntry(map, WM_COMMAND, MAKEWPARAM(IDC_COPY, BN_CLICKED)), nullptr);
    // Neither map above lists IDCANCEL or WM_INITDIALOG, so these two hits must come from further
    // up the chain.
    EXPECT_NE(FindMessageEntry(map, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0)), nullptr);
    EXPECT_NE(FindMessageEntry(map, WM_INITDIALOG, 0), nullptr);
    EXPECT_EQ(FindMessageEntry(map, WM_TIMER, 0), nullptr);
    // IDC_EXIT is a real button on the template, but having a control does not create an entry.
    EXPECT_EQ(FindMessageEntry(map, WM_COMMAND, MAKEWPARAM(IDC_EXIT, BN_CLICKED)), nullptr);
}

TEST(MessageMap, TheHelpButtonStaysOnlyWhenTheMainWindowHandlesHelp) {
    hl::Reset();
    CWinApp app;
    struct Case {
        bool mainHandlesHelp;
        bool helpVisible;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        TestDialog handles; // its map has ID_HELP
        DerivedDlg lacks;   // its map has not
        // The cast gives both arms a common type; without it the two unrelated dialog classes
        // could not share one conditional expression.
        CDialog& main = c.mainHandlesHelp ? static_cast<CDialog&>(handles) : lacks;
        // Set before Create, which is when the button's fate has to be known.
        app.m_pMainWnd = &main;
        ASSERT_TRUE(main.Create(IDD_CONVERTER));
        EXPECT_EQ(hl::IsVisible(hl::Control(main.m_hWnd, ID_HELP)), c.helpVisible);
        main.DestroyWindow();
    }
}

} // namespace
} // namespace mfx::test

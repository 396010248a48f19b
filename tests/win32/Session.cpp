// The converter session fixture: start-up, typing, choosing and clicking.
#include "tests/win32/Session.h"

#include <filesystem>

namespace mxtest {

// Starts the program on prepared files and then works it from outside through window messages.
// Start comes first: it writes the files before the launch, then stores in m_main the window that
// the other methods look their controls up in. Commands are sent when the caller needs them
// finished, and posted when the answer may not come back in time, as in Exit.
void Session::Start(const std::optional<std::string>& state, const std::string& catalogue) {
    m_workspace.Write("ConvData.Dat", catalogue);
    if (state) {
        m_workspace.Write("ConvStat.Dat", *state);
    }
    m_program = std::make_unique<Program>(m_workspace, m_programPath);
    ASSERT_TRUE(m_program->Started());
    ASSERT_TRUE(WaitUntil([&] { return (m_main = m_program->MainWindow()) != nullptr; }, 10000ms))
        << "no converter window";
}

std::string Session::CopyProgramIntoWorkspace() const {
    const std::filesystem::path copy = m_workspace.Dir() / "Mensuratrix.exe";
    std::filesystem::copy_file(ProgramPath(), copy,
                               std::filesystem::copy_options::overwrite_existing);
    return copy.string();
}

int Session::Selection(int comboId) const {
    return static_cast<int>(Send(Control(comboId), CB_GETCURSEL));
}

void Session::Type(std::string_view text) const {
    const HWND input = Control(IDC_INPUT);
    // WM_NEXTDLGCTL selects the whole text of an edit, so typing replaces it.
    FocusControl(m_main, input);
    Send(input, EM_SETSEL, 0, -1);
    // Typing nothing would leave the selected old text in place, so a backspace deletes it.
    if (text.empty()) {
        Post(input, WM_CHAR, VK_BACK, 1);
    }
    TypeText(input, text);
    Settle();
}

// CB_SETCURSEL does not notify the dialog, so the selection is set one entry off and an arrow key
// makes the last step. Index 3 is reached by setting 2 and pressing Down; index 0 by setting 1 and
// pressing Up, which needs a list of at least two entries.
void Session::Choose(int comboId, int index) const {
    const HWND combo = Control(comboId);
    FocusControl(m_main, combo);
    const HWND focused = FocusedWindow(m_main);
    const HWND target = focused != nullptr ? focused : combo;
    if (index > 0) {
        Send(combo, CB_SETCURSEL, static_cast<WPARAM>(index - 1));
        PostKey(target, VK_DOWN);
    } else {
        Send(combo, CB_SETCURSEL, 1);
        PostKey(target, VK_UP);
    }
    Settle();
}

void Session::Click(int id) const {
    Send(m_main, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(id)));
}

void Session::PostCommand(int id) const {
    Post(m_main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

std::optional<DWORD> Session::Exit() {
    Post(m_main, WM_COMMAND, MAKEWPARAM(IDC_EXIT, BN_CLICKED),
         reinterpret_cast<LPARAM>(Control(IDC_EXIT)));
    return m_program->WaitForExit();
}

} // namespace mxtest

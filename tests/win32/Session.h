// One run of the program in its own folder, with the converter window's controls at hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "resources/resource.h"
#include "tests/win32/Remote.h"

namespace mxtest {

class Session : public ::testing::Test {
protected:
    // Writes the catalogue and (when given) the state file, starts the program and waits for
    // the converter window; a start-up message box is expected when `startupMessage` is set.
    void Start(const std::optional<std::string>& state = std::string("0"),
               const std::string& catalogue = SmallCatalogue());

    HWND Control(int id) const { return Item(m_main, id); }
    std::string Result() const { return Text(Control(IDC_OUTPUT)); }
    std::string Input() const { return Text(Control(IDC_INPUT)); }
    int Selection(int comboId) const;

    // Everything posted so far has been handled.
    void Settle() const { mxtest::Settle(Control(IDC_INPUT)); }
    // Replaces the input text by typing, as keystrokes arrive through the dialog manager.
    void Type(std::string_view text) const;
    // Chooses a list entry with the arrow keys, so that the list notifies as for the user.
    void Choose(int comboId, int index) const;
    // A button press or menu command, as WM_COMMAND arrives from a click.
    void Click(int id) const;
    // The same, posted: for commands that open a modal dialog and return only when it ends.
    void PostCommand(int id) const;

    // Ends the program with the Exit button; the exit status, or nothing if it kept running.
    std::optional<DWORD> Exit();

    // A copy of the program in the workspace, which then is the folder beside the executable.
    std::string CopyProgramIntoWorkspace() const;

    Workspace m_workspace;
    std::string m_programPath = ProgramPath();
    std::unique_ptr<Program> m_program;
    HWND m_main = nullptr;
};

} // namespace mxtest

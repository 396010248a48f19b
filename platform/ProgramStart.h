// What a program's entry point asks of the platform before its application object runs. Each
// backend has what its platform's entry calls: the Linux program's start on Qt, the Windows
// program's on Win32.
#pragma once

#include <string>

namespace mfx {

// A start that ends before the first window says why in a message box as well, where there is
// a desktop to show one on (a start from the desktop's menu has no terminal for its error
// output); without one, nothing happens. The program's name is the one the window system knows
// its windows by; caption and text are in the system's encoding, as file names are.
void ShowStartFailure(const std::string& program, const std::string& caption,
                      const std::string& text);

// The name of the program's desktop entry, by which the window system matches the program's
// windows to its entry (its icon, its name in the task list). Before the application object.
void SetDesktopEntryName(const std::string& name);

// Windows: the working folder stays as it is when it holds a file named fileName (or when the
// executable's folder has none either, so that the program reports the missing file as
// before); otherwise the executable's folder becomes the working folder, so that every file of
// the program is then used from the folder where fileName was found.
void EnterFolderHolding(const char* fileName);

} // namespace mfx

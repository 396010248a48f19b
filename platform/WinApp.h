// CWinApp: the application object, its message loop and main window.
#pragma once

#include <string>

#include "platform/Wnd.h"

namespace mfx {

class CWinApp {
public:
    explicit CWinApp(const char* pszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int Run();          // the message loop, until the quit message
    virtual int ExitInstance(); // returns the quit code

    // The three-dimensional control look; nothing to switch on where it means nothing.
    BOOL Enable3dControlsStatic() { return TRUE; }

    CWnd* m_pMainWnd = nullptr;
    // The application name: the executable's base name when none was given.
    std::string m_appName;
    // The help page beside the executable: its path without extension, then ".html".
    std::string m_helpFilePath;
    int m_nCmdShow = SW_SHOWNORMAL;
    // The quit message's code; Run stores it before calling ExitInstance.
    int m_nExitCode = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The framework's entry: initialises the backend, runs InitInstance and the message loop.
int AfxWinMain(int argc, char** argv);

// What every backend's entry does first: names the application after the executable (its base
// name) unless the program named it, and its help page unless it has one: the executable's
// path with the extension, if any, replaced by ".html".
void NameApplication(CWinApp& app, const std::string& exe);

// Ends the process with the given status after static destructors (exit). The headless backend
// records the status instead, so tests can see it; callers return right after.
void AfxExitProcess(int status);

// Posts the quit message with the given code.
void PostQuitMessage(int nExitCode);

} // namespace mfx

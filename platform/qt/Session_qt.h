// The Qt backend's session: the QApplication with the dialog manager's key handling, and the
// quit message. AfxWinMain opens one for the program; tests open one per scenario and drive
// the program's windows without entering the message loop.
#pragma once

#include <memory>

class QApplication;
class QObject;

namespace mfx::qt {

class Session {
public:
    // argv must outlive the session (Qt keeps it).
    Session(int argc, char** argv);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Ends the session early: every window goes without messages, then Qt. For a process that
    // ends by exit(), whose static destructors must not meet a half-alive Qt.
    void Shutdown();
    static Session* Current();

private:
    int m_argc;
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<QObject> m_manager;
};

// Makes an exit() while a session is open end the process without static destructors. A static
// object that owns Qt objects calls it right after its own construction: exit handlers run in
// reverse order, so the guard then runs before that object's destructor.
void GuardStaticsAgainstExit();

// Whether PostQuitMessage has been called in this session, and its code.
bool QuitPosted();
int QuitCode();

// Tests: whether the desktop is taken to offer a notification area, whatever Qt finds (the
// offscreen platform has none). Cleared by each new session.
void SetTrayAvailabilityForTesting(bool available);

} // namespace mfx::qt

// The end of the program by a signal: SIGTERM (what a desktop session without a session
// manager sends at log-out, and what `kill` sends), SIGINT (Ctrl+C in a terminal) and SIGHUP
// (the terminal gone) end the program as the end of a session does: the main window is told
// that the session ends (WM_ENDSESSION, which keeps the run mode), then the message loop ends
// and the session closes every window and tray icon.
#pragma once

#include <memory>

class QSocketNotifier;

namespace mfx::qt {

// While it lives, the three signals are taken by a handler that only writes a byte into a
// pipe; the message loop reads it and ends the program. Its end restores the previous
// handlers. A signal that was ignored when it was made stays ignored (nohup). One at a time;
// needs the Qt application object.
class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether the handlers are in place (false when the pipe could not be made).
    bool Installed() const { return m_notifier != nullptr; }

private:
    void OnSignal();

    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace mfx::qt

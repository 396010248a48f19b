// The story of the exit sequence running once: a state file that cannot be written (a folder
// stands in its place) gives the exit's message box, whose message loop delivers the closing
// requests that arrive meanwhile; none of them starts the sequence again: one box, and the
// program ends with status 0. One table, read by the ui suite (on headless) and the Windows
// program's suite (under Wine), each turning a request into its window messages.
#pragma once

#include <initializer_list>
#include <ostream>
#include <vector>

namespace mx::stories {

enum class CloseRequest {
    CloseBox,    // WM_CLOSE
    ExitButton,  // WM_COMMAND IDC_EXIT
    SystemClose, // WM_SYSCOMMAND SC_CLOSE (Alt+F4, the system menu)
    SessionEnd,  // WM_ENDSESSION TRUE: the desktop session's end, also a termination signal
};

struct ReentryCase {
    const char* name;
    CloseRequest first;                  // what starts the exit
    std::vector<CloseRequest> meanwhile; // posted while the box is open
};

inline void PrintTo(const ReentryCase& c, std::ostream* os) {
    *os << c.name;
}

inline const std::vector<ReentryCase>& ReentryCases() {
    using enum CloseRequest;
    static const std::vector<ReentryCase> cases = {
        {"CloseThenTwoMoreCloses", CloseBox, {CloseBox, CloseBox}},
        {"ExitThenClose", ExitButton, {CloseBox}},
        {"CloseThenExitAndSystemClose", CloseBox, {ExitButton, SystemClose}},
        {"CloseThenSessionEnd", CloseBox, {SessionEnd}},
    };
    return cases;
}

} // namespace mx::stories

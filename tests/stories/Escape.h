// The story of Escape in the converter window: from whichever control has the focus, the
// window is minimized and the program goes on (the run mode is written by the exit sequence
// alone). The result field is a multiline edit, which on its own would take the key and close
// the window. One table of the controls, read by the ui suite (on headless), the Windows
// program's suite (under Wine) and the Qt program's suite.
#pragma once

#include <ostream>

#include "resources/resource.h"

namespace mx::stories {

struct FocusCase {
    const char* name;
    int id; // the control with the focus when Escape is pressed
};

inline void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.name;
}

inline constexpr FocusCase kEscapeFocus[] = {
    {"InputField", IDC_INPUT},   {"SourceList", IDC_FROM_UNIT},
    {"TargetList", IDC_TO_UNIT}, {"CategoryList", IDC_CATEGORY},
    {"PutToTray", IDC_TRAY},     {"Minimize", IDC_MINIMIZE},
    {"Exit", IDC_EXIT},          {"Help", ID_HELP},
    {"ResultField", IDC_OUTPUT}, {"Paste", IDC_PASTE},
    {"Copy", IDC_COPY},
};

} // namespace mx::stories

// What the program told the platform for screen readers (platform/Accessible.h), as the headless
// backend records it for the ui tests.
#pragma once

#include <string>

#include "platform/WinDefs.h"

namespace mfx::headless {

struct AccessibleText {
    std::string name;
    std::string description;
    std::string label; // the text of the static control that labels it
};

// What was given for the control; empty texts when nothing was. Reset() forgets it all.
AccessibleText AccessibleOf(HWND control);

// Forgets every control's texts (Reset() calls it).
void ResetAccessible();

} // namespace mfx::headless

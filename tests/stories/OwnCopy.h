// The story of the window's own copy: 100 degrees Fahrenheit converted to degrees Celsius and
// the result copied with the Copy button; the window is then minimized and restored. The
// window takes the clipboard's text when it comes back unless it is its own copy; any change of
// the clipboard since the copy makes the text another program's, the same text too. One table,
// read by the ui suite (on headless), the Windows program's suite (under Wine) and the Qt
// program's suite.
#pragma once

#include <ostream>
#include <string_view>

namespace mx::stories {

inline constexpr std::string_view kOwnCopyResult = "37.7778"; // 100 degF in degC

struct ComingBackCase {
    const char* name;
    std::string_view otherProgramPuts; // what another program copies meanwhile; empty: nothing
    std::string_view inputAfterwards;  // the input field's text; empty: the user's, unchanged
};

inline void PrintTo(const ComingBackCase& c, std::ostream* os) {
    *os << c.name;
}

inline constexpr ComingBackCase kComingBack[] = {
    {"TheOwnCopyIsLeftOut", "", ""},
    {"TheSameTextCopiedByAnotherProgramIsTaken", "37.7778", "37.7778"},
    {"AnotherProgramsTextIsTaken", "5 km", "5"},
};

} // namespace mx::stories

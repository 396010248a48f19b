// The story of the catalogue as a Windows editor saves it: UTF-8 with its byte-order mark, a
// category name with a letter beyond ASCII and the micro sign. The program shows its texts in
// its own single-byte set (Windows-1252: ä is 0xE4, µ is 0xB5) and finds the unit by its symbol.
// One row, read by the ui suite (on headless), the Windows program's suite (under Wine, with
// the real msvcrt) and the Qt program's suite (through the backend's single-byte edge).
#pragma once

#include <string_view>

namespace mx::stories {

inline constexpr std::string_view kUtf8Catalogue = "\xEF\xBB\xBF"
                                                   "1 0\r\n"
                                                   "@L\xC3\xA4nge 2 0\r\n"
                                                   "metre m 1 0\r\n"
                                                   "micrometre \xC2\xB5m 1e-6 0\r\n";

// What the lists show, in the program's set.
inline constexpr std::string_view kUtf8Category = "L\xE4nge";
inline constexpr std::string_view kUtf8Units[] = {"metre (m)", "micrometre (\xB5m)"};
// Typed with the program's micro sign: the micrometre, to the metre.
inline constexpr std::string_view kUtf8Typed = "5 \xB5m";
inline constexpr int kUtf8Source = 1, kUtf8Target = 0;
inline constexpr std::string_view kUtf8Result = "5e-006";

} // namespace mx::stories

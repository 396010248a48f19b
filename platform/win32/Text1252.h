// The program's texts are single bytes of Windows-1252 (the catalogue's no-break space 0xA0 and
// micro sign 0xB5 among them). The system's ANSI functions would read them in whatever ANSI
// code page the user's Windows has (936, 932, 949 and 950 take 0xA0 and 0xB5 as lead bytes), so
// the backend converts at its edge and calls the UTF-16 functions.
#pragma once

#include <string>
#include <string_view>

namespace mfx::win32 {

// Each byte is one UTF-16 unit, so lengths and positions (EM_GETSEL) stay the same.
std::wstring Widen1252(std::string_view bytes);
// Each UTF-16 unit is its byte, or the bytes of its fold (FoldTo1252: the Greek mu the micro
// sign, the degree Celsius sign "\xB0" "C"); what has neither becomes '?'. A fold of more than
// one byte makes the text longer than the control's: WM_GETTEXTLENGTH counts these bytes.
std::string Narrow1252(std::wstring_view text);

// A file-system path kept in the framework's byte strings: UTF-8, which has every letter of a
// folder's name. Bytes that are no UTF-8 are read as Windows-1252.
std::string PathBytes(std::wstring_view path);
std::wstring PathFromBytes(std::string_view bytes);

} // namespace mfx::win32

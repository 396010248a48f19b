#pragma once
// The program's texts are single-byte, in the Windows-1252 set (the micro sign is 0xB5). Text
// saved as UTF-8 is brought into that set here.

#include <string>
#include <string_view>

namespace mx {

// UTF-8 as Windows-1252: every character that the set has becomes its byte (ASCII as it is,
// the micro sign as 0xB5, the euro sign as 0x80); any other character, and every byte that is
// not part of a well-formed UTF-8 sequence, becomes '?'.
std::string Utf8ToWindows1252(std::string_view utf8);

} // namespace mx

#pragma once
// A catalogue saved as UTF-8 without a byte-order mark, as gedit, nano and vim save it: its
// texts hold the UTF-8 bytes of their characters (0xC2 0xB0 for the degree sign), which the
// single-byte lists would show as two characters ("Â°") and nobody could type.

#include "catalogue/Catalogue.h"

#include <string_view>

namespace mx {

// Well-formed UTF-8 (no stray continuation byte, no overlong form, no surrogate, nothing past
// U+10FFFF) that holds at least one character of more than one byte. Plain ASCII is not.
bool IsMultiByteUtf8(std::string_view text);

// When every name and symbol of a catalogue read byte for byte is UTF-8 by IsMultiByteUtf8
// or ASCII, and at least one is not ASCII, they are brought into Windows-1252 as a file with
// the byte-order mark would have been read (Utf8ToWindows1252); any other catalogue is left
// exactly as read. True when the texts were converted.
bool TakeUtf8Texts(Catalogue& catalogue);

} // namespace mx

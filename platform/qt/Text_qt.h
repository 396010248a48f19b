// The one place where the program's single-byte texts (Windows-1252; the micro sign is the
// byte 0xB5) meet Qt's UTF-16 strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace mfx::qt {

// Every byte maps to one UTF-16 unit, so ToBytes(ToQString(b)) == b for any bytes b.
QString ToQString(std::string_view bytes);
// A character the single-byte set lacks becomes its fold (FoldTo1252: the Greek mu the micro
// sign, the degree Celsius sign the two bytes of "\xB0" "C"), or '?' when it has none, as the
// Windows conversion does.
std::string ToBytes(const QString& text);
// Where a position in the widget's text (UTF-16 units) lies in ToBytes(text): a fold of more
// than one byte moves what follows it.
int BytePosition(const QString& text, int position);

} // namespace mfx::qt

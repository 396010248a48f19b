// The one place where the program's single-byte texts (Windows-1252; the micro sign is the
// byte 0xB5) meet Qt's UTF-16 strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace mfx::qt {

// Every byte maps to one UTF-16 unit, so ToBytes(ToQString(b)) == b for any bytes b.
QString ToQString(std::string_view bytes);
// Characters the single-byte set lacks become '?', as the Windows conversion does.
std::string ToBytes(const QString& text);

} // namespace mfx::qt

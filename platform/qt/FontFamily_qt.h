// The family a dialog template's font becomes on this desktop.
#pragma once

#include <QString>
#include <string_view>

namespace mfx::qt {

// Windows' dialog fonts ("MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "System", in any
// case) are not installed here, and asking fontconfig for one runs its fallback search before
// the first window can be laid out: they become the application's default family (the dialog
// keeps the template's point size and its dialog units). Any other name stands as it is.
QString DialogFontFamily(std::string_view templateName);

} // namespace mfx::qt

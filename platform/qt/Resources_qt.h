// The resources' pictures and fonts on Qt: an icon's images as a QIcon, a dialog template's
// font family.
#pragma once

#include <QIcon>
#include <QString>
#include <string_view>

#include "platform/WinDefs.h"

namespace mfx::qt {

// The icon behind a handle, its transparent pixels transparent; an empty icon for null or
// without an application object.
QIcon IconOf(HICON hIcon);

// Windows' dialog fonts ("MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "System", in any
// case) are not installed here, and asking fontconfig for one runs its fallback search before
// the first window can be laid out: they become Liberation Sans, whose widths are those Wine
// and Windows lay the dialogs out with, or the application's default family where it is
// missing (the dialog keeps the template's point size and its dialog units). Any other name
// stands as it is.
QString DialogFontFamily(std::string_view templateName);

} // namespace mfx::qt

// Icons of the Qt backend: the resource's images as a QIcon.
#pragma once

#include <QIcon>

#include "platform/WinDefs.h"

namespace mfx::qt {

// The icon behind a handle, its transparent pixels transparent; an empty icon for null or
// without an application object.
QIcon IconOf(HICON hIcon);

} // namespace mfx::qt

// Icons of the Qt backend: an icon handle holds the QIcon made from the resource's images.
#pragma once

#include <QIcon>

#include "platform/Resources.h"

namespace mfx {

struct IconHandle {
    QIcon icon;
};

} // namespace mfx

namespace mfx::qt {

// The icon behind a handle; an empty icon for null.
QIcon IconOf(HICON hIcon);

} // namespace mfx::qt

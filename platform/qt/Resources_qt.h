// Icons of the Qt backend: an icon handle holds the QIcon made from the resource's images.
#pragma once

#include <QIcon>
#include <QImage>
#include <vector>

#include "platform/Resources.h"

namespace mfx {

// The images only: a QIcon needs the application object, which a window object's constructor
// may run before (LoadIcon in a constructor of a static object).
struct IconHandle {
    std::vector<QImage> images;
};

} // namespace mfx

namespace mfx::qt {

// The icon behind a handle; an empty icon for null or without an application object.
QIcon IconOf(HICON hIcon);

} // namespace mfx::qt

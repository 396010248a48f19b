// The application's style: the platform's own, except that the menu bar's extension button
// (shown only when the bar's items do not fit) gets its icon when it is first drawn. The
// style's icon for it loads the image-format plugins (and libjpeg) from disk, which every
// window with a menu bar would otherwise wait for before it is mapped.
#pragma once

namespace mfx::qt {

// After the QApplication exists, before the first widget.
void InstallApplicationStyle();

} // namespace mfx::qt

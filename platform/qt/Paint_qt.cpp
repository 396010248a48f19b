// Painting a minimized window: under Qt the window manager draws a minimized window from its
// window icon, and the program is never asked to paint it, so the paint context draws nothing.
#include "platform/Wnd.h"

namespace mfx {

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
    m_hDC = reinterpret_cast<HDC>(m_state);
}

CPaintDC::~CPaintDC() = default;

BOOL CPaintDC::DrawIcon(int /*x*/, int /*y*/, HICON hIcon) {
    return hIcon != nullptr ? TRUE : FALSE;
}

} // namespace mfx

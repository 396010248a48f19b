#include "platform/Placement.h"

#include <algorithm>

#include "platform/Styles.h"

namespace mfx {

namespace {

// Keeps a window of the given size inside the area, its top-left corner first.
long Clamp(long pos, long size, long low, long high) {
    return std::max(low, std::min(pos, high - size));
}

} // namespace

bool IsUnplaced(DWORD style, bool visibleBefore, bool visibleAfter, bool moved) {
    constexpr DWORD kPlacing = style::kDsCenter | style::kDsCenterMouse | style::kDsAbsAlign;
    return !visibleBefore && !visibleAfter && !moved && (style & kPlacing) == 0 &&
           (style & style::kChild) == 0;
}

POINT CentredTopLeft(long width, long height, const RECT& over, const RECT& work) {
    return POINT{
        Clamp(over.left + (over.right - over.left - width) / 2, width, work.left, work.right),
        Clamp(over.top + (over.bottom - over.top - height) / 2, height, work.top, work.bottom)};
}

} // namespace mfx

// Where an unplaced dialog appears: centred over a visible owner, modeless or modal, whatever
// position its template gives, as the framework places it on Win32.
#include <cstdlib>
#include <string>

#include "tests/platform/Fixture.h"

namespace mfx::conformance {
namespace {

std::string Show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// The About box owned by the converter window, created modeless: centred over its owner as a
// modal one is.
TEST_F(Conformance, OwnedModelessDialogIsCentredOverItsOwner) {
    ASSERT_NE(OpenMain(), nullptr);
    const RECT owner = ScreenRect(main->m_hWnd);
    Probe about(IDD_ABOUTBOX, main.get());
    ASSERT_NE(about.Create(IDD_ABOUTBOX, main.get()), FALSE);
    about.ShowWindow(SW_SHOW); // where the user sees it, in its frame
    Pump();
    const RECT shown = ScreenRect(about.m_hWnd);
    ASSERT_GT(shown.right - shown.left, 0);
    // Within a few pixels: frames and rounding differ between window systems.
    EXPECT_LE(std::labs((shown.left + shown.right) / 2 - (owner.left + owner.right) / 2), 8L)
        << "dialog " << Show(shown) << ", owner " << Show(owner);
    EXPECT_LE(std::labs((shown.top + shown.bottom) / 2 - (owner.top + owner.bottom) / 2), 8L)
        << "dialog " << Show(shown) << ", owner " << Show(owner);
    about.DestroyWindow();
}

} // namespace
} // namespace mfx::conformance

// The conformance cases' fixture: a case opens the backend, makes its probes and leaves nothing
// behind.
#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "platform/WinApp.h"
#include "tests/platform/Driver.h"
#include "tests/platform/Probe.h"

namespace mfx::conformance {

class Conformance : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The converter's template as the application's main window, created and shown, its
    // record cleared; null (and the case failed) when it did not come up.
    Probe* OpenMain();
    // A handle of one of the main window's controls.
    HWND Item(int id) const;

    std::unique_ptr<Probe> main;
};

} // namespace mfx::conformance

// The system metrics that the backends built on the model answer beyond those in WinDefs.h.
#pragma once

#include "platform/WinDefs.h"

namespace mfx::metric {

// System metrics beyond those in WinDefs.h.
inline constexpr int kSmCxScreen = 0;
inline constexpr int kSmCyScreen = 1;

} // namespace mfx::metric

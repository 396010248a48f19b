// The results a message box answers beyond those in WinDefs.h.
#pragma once

#include "platform/WinDefs.h"

namespace mfx::id {

// Message box results beyond those in WinDefs.h.
inline constexpr int kIdAbort = 3;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdIgnore = 5;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

} // namespace mfx::id

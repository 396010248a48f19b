// The virtual keys that the backends built on the model handle beyond those in WinDefs.h.
#pragma once

#include "platform/WinDefs.h"

namespace mfx::key {

// Virtual keys beyond those in WinDefs.h.
inline constexpr int kVkSpace = 0x20;
inline constexpr int kVkUp = 0x26;
inline constexpr int kVkF4 = 0x73;

} // namespace mfx::key

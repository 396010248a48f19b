// The messages, notifications and commands (ShowWindow's, the system menu's) that the backends
// built on the model answer or send beyond those WinDefs.h names for the ui layer.
#pragma once

#include "platform/WinDefs.h"

namespace mfx::msg {

// Messages and notifications the backends answer or send that WinDefs.h does not name.
inline constexpr UINT kWmGetFont = 0x0031;
inline constexpr UINT kWmPaste = 0x0302;
inline constexpr UINT kWmMButtonDown = 0x0207;
inline constexpr UINT kDmSetDefId = 0x0401;
inline constexpr UINT kCbnCloseUp = 8;

// ShowWindow commands beyond those in WinDefs.h.
inline constexpr int kSwMaximize = 3;
inline constexpr int kSwShowMinNoActive = 7;
inline constexpr int kSwShowDefault = 10;
inline constexpr int kSwForceMinimize = 11;

// System commands beyond those in WinDefs.h; the low four bits of WM_SYSCOMMAND's wParam are
// the system's own.
inline constexpr UINT kScCommandMask = 0xFFF0;
inline constexpr UINT kScSize = 0xF000;
inline constexpr UINT kScMove = 0xF010;
inline constexpr UINT kScMaximize = 0xF030;

} // namespace mfx::msg

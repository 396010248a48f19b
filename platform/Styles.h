// The Win32 numbers that only the backends built on the model (headless, Qt) need, by what
// they are: here the window and control styles as the dialog templates carry them, the menu
// item flags and the message box types; the messages and commands in Messages.h, the keys in
// Keys.h, the message box results in Ids.h, the system metrics in Metrics.h. The convention: what
// the ui layer uses is a guarded macro in WinDefs.h (it stands beside <windows.h>); everything else
// is a constant here, and no backend file writes a Win32 number of its own. tools/rcgen.py, which
// reads the .rc at build time, has the resource compiler's table of the same names: a test holds
// the styles here to it (tests/headless/check_style_numbers.py), and another holds it to windres.
#pragma once

#include "platform/WinDefs.h"

namespace mfx::style {

inline constexpr DWORD kChild = 0x40000000;
inline constexpr DWORD kVisible = 0x10000000;
inline constexpr DWORD kDisabled = 0x08000000;
inline constexpr DWORD kCaption = 0x00C00000;
inline constexpr DWORD kBorder = 0x00800000;
inline constexpr DWORD kVScroll = 0x00200000;
inline constexpr DWORD kHScroll = 0x00100000;
inline constexpr DWORD kSysMenu = 0x00080000;
inline constexpr DWORD kThickFrame = 0x00040000;
inline constexpr DWORD kMinimizeBox = 0x00020000;
inline constexpr DWORD kMaximizeBox = 0x00010000;
inline constexpr DWORD kTabStop = 0x00010000;

inline constexpr DWORD kDsAbsAlign = 0x0001;
inline constexpr DWORD kDsCenter = 0x0800;
inline constexpr DWORD kDsCenterMouse = 0x1000;

inline constexpr DWORD kExAppWindow = 0x00040000;

inline constexpr DWORD kBsTypeMask = 0x000F;
inline constexpr DWORD kBsPushButton = 0x0000;
inline constexpr DWORD kBsDefPushButton = 0x0001;
inline constexpr DWORD kBsGroupBox = 0x0007;

inline constexpr DWORD kEsCenter = 0x0001;
inline constexpr DWORD kEsRight = 0x0002;
inline constexpr DWORD kEsMultiline = 0x0004;
inline constexpr DWORD kEsPassword = 0x0020;
inline constexpr DWORD kEsReadOnly = 0x0800;
inline constexpr DWORD kEsWantReturn = 0x1000;

inline constexpr DWORD kCbsTypeMask = 0x0003;
inline constexpr DWORD kCbsDropDownList = 0x0003;
inline constexpr DWORD kCbsSort = 0x0100;

inline constexpr DWORD kSsTypeMask = 0x001F;
inline constexpr DWORD kSsCenter = 0x0001;
inline constexpr DWORD kSsRight = 0x0002;
inline constexpr DWORD kSsIcon = 0x0003;
inline constexpr DWORD kSsNoPrefix = 0x0080;

inline constexpr DWORD kLbsNotify = 0x0001;
inline constexpr DWORD kLbsSort = 0x0002;
inline constexpr DWORD kLbsUseTabStops = 0x0080;

// Menu item flags beyond those in WinDefs.h.
inline constexpr DWORD kMfGrayed = 0x0001;
inline constexpr DWORD kMfDisabled = 0x0002;
inline constexpr DWORD kMfPopup = 0x0010;

// Message box types (their results: Ids.h).
inline constexpr UINT kMbTypeMask = 0x000F;
inline constexpr UINT kMbOkCancel = 0x0001;
inline constexpr UINT kMbAbortRetryIgnore = 0x0002;
inline constexpr UINT kMbYesNoCancel = 0x0003;
inline constexpr UINT kMbYesNo = 0x0004;
inline constexpr UINT kMbRetryCancel = 0x0005;
inline constexpr UINT kMbIconMask = 0x00F0;
inline constexpr UINT kMbIconQuestion = 0x0020;

} // namespace mfx::style

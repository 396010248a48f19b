// Types and constants of the window system that the ui layer speaks, with the Win32 numbers.
// No header outside platform/win32 includes <windows.h>; these definitions are spelled so that they
// can stand beside it (the constants are guarded macros with the same values, the types live in
// namespace mfx).
#pragma once

#include <cstdint>

namespace mfx {

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Handles are opaque to everything above the backends; each backend defines what they point to.
struct WindowHandle;
// HICON and HCURSOR both point to this one type, so the compiler accepts either where the other is
// expected and cannot overload on them.
struct IconHandle;
struct MenuHandle;
struct DeviceContext;
using HWND = WindowHandle*;
using HICON = IconHandle*;
using HCURSOR = IconHandle*;
using HMENU = MenuHandle*;
using HDC = DeviceContext*;

// Bits above the low 16 are dropped: 0x03000005 gives 0x0005.
constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFFu);
}
// Takes bits 16 to 31 only, so the upper half of a 64-bit value is ignored: 0x03000005 gives
// 0x0300.
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFFu);
}
// Each half is cut to 16 bits and the result is never negative. MAKEWPARAM(ID_HELP, 0) is 0xE146:
// command id in the low word, notification code 0 in the high.
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) {
    return static_cast<WPARAM>((lo & 0xFFFFu) | ((hi & 0xFFFFu) << 16));
}
// The int32_t step sign-extends the value where LPARAM has 64 bits. For CComboBox::SetEditSel(0,
// -1) the halves are 0 and 0xFFFF, so the 32-bit pattern 0xFFFF0000 becomes -65536, and HIWORD
// still reads 0xFFFF from it.
constexpr LPARAM MAKELPARAM(unsigned lo, unsigned hi) {
    return static_cast<LPARAM>(static_cast<std::int32_t>((lo & 0xFFFFu) | ((hi & 0xFFFFu) << 16)));
}

struct RECT {
    long left = 0, top = 0, right = 0, bottom = 0;
};
struct POINT {
    long x = 0, y = 0;
};

// What WM_CREATE carries; the ui layer only passes it on.
struct CREATESTRUCT;
using LPCREATESTRUCT = CREATESTRUCT*;

} // namespace mfx

#ifndef TRUE
// BOOL is an int and any nonzero value counts as true, so test results against zero, not against
// TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Window messages
#ifndef WM_CREATE
#define WM_CREATE 0x0001
// The guard tests WM_CREATE alone: if that is already defined, this whole list is skipped and must
// come from the same source.
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
// The length leaves out the terminating NUL, so CWnd::GetWindowText allocates one byte more.
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ENDSESSION 0x0016
#define WM_ICONERASEBKGND 0x0027
#define WM_QUERYDRAGICON 0x0037
#define WM_HELP 0x0053
#define WM_SETICON 0x0080
// The last message a window gets. DispatchMessageTo detaches the CWnd after it, and posts the quit
// message if that was the main window.
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_USER 0x0400
#endif

// Dialog manager
#ifndef DM_GETDEFID
#define DM_GETDEFID (WM_USER + 0)
// Stands in the high word of the DM_GETDEFID result when the dialog has a default button, whose id
// is then in the low word.
#define DC_HASDEFID 0x534B
#endif

// Notifications
#ifndef BN_CLICKED
#define BN_CLICKED 0
#endif
#ifndef CBN_SELCHANGE
#define CBN_SELCHANGE 1
#endif
#ifndef CBN_EDITCHANGE
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#endif
#ifndef EN_CHANGE
#define EN_CHANGE 0x0300
#endif
#ifndef LBN_DBLCLK
// Same number as CBN_SELCHANGE, so a notification code means something only together with the
// control that sent it.
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#endif

// Control messages and results
#ifndef CB_GETEDITSEL
#define CB_GETEDITSEL 0x0140
// Both ends travel in lParam, 16 bits each, unlike EM_SETSEL, which gives each end a parameter of
// its own.
#define CB_SETEDITSEL 0x0142
#endif
#ifndef CB_ADDSTRING
#define WM_GETICON 0x007F
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define BM_CLICK 0x00F5
#define CB_ADDSTRING 0x0143
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
// Takes no buffer size: ask CB_GETLBTEXTLEN first and allow one byte more for the NUL, as ItemText
// does.
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_RESETCONTENT 0x014B
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETDROPPEDSTATE 0x0157
#define LB_ADDSTRING 0x0180
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#endif
#ifndef CB_ERR
// Negative, so ItemText can tell failure from an empty item, whose length is 0.
#define CB_ERR (-1)
#endif
#ifndef LB_ERR
#define LB_ERR (-1)
#endif

// Commands
#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#endif
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

// ShowWindow
#ifndef SW_HIDE
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9
#endif

// WM_SIZE types
#ifndef SIZE_RESTORED
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#endif

// Message boxes
#ifndef MB_OK
#define MB_OK 0x00000000L
#define MB_ICONERROR 0x00000010L
// The icon values are not independent bits: 0x30 contains the 0x10 of MB_ICONERROR, so compare the
// whole field rather than testing one bit.
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONINFORMATION 0x00000040L
#endif

// Menus
#ifndef MF_STRING
#define MF_STRING 0x00000000L
#define MF_BYCOMMAND 0x00000000L
// Zero, like MF_STRING and MF_BYCOMMAND, so it cannot be tested with &; unchecked means that the
// MF_CHECKED bit is absent.
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_SEPARATOR 0x00000800L
#define MF_HELP 0x00004000L
#endif

// System commands
#ifndef SC_MINIMIZE
#define SC_MINIMIZE 0xF020
// WM_SYSCOMMAND uses the low four bits of wParam internally, so mask with 0xFFF0 before comparing.
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120
#endif

// Clipboard
#ifndef CF_TEXT
#define CF_TEXT 1
#endif

// Help commands
#ifndef HELP_QUIT
#define HELP_QUIT 0x0002L
#define HELP_FINDER 0x000BL
#endif

// Tray
#ifndef NIM_ADD
#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002
// The NIF_ values are bits that combine, all three giving 7, whereas the NIM_ values each name one
// operation.
#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004
#endif

// Icons and system metrics
#ifndef ICON_SMALL
#define ICON_SMALL 0
#define ICON_BIG 1
#endif
#ifndef SM_CXICON
#define SM_CXICON 11
#define SM_CYICON 12
#endif

// Virtual keys
#ifndef VK_RETURN
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// The Alt key.
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_DOWN 0x28
#define VK_F1 0x70
#endif

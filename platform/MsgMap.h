// Static message maps: a table per window class binding (message, notification, id) to a member.
// A class declares DECLARE_MESSAGE_MAP() and defines its table between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP; lookup walks from the class's own table to its bases' tables.
#pragma once

#include "platform/WinDefs.h"

namespace mfx {

class CWnd;

struct MsgMapEntry {
    UINT message; // WM_...
    UINT code;    // notification code for WM_COMMAND (0 for buttons and menu commands)
    UINT id;      // control or command id for WM_COMMAND; 0 for other messages
    // Calls the member with the message's arguments unpacked; returns the message result.
    LRESULT (*call)(CWnd* self, WPARAM wParam, LPARAM lParam);
};

struct MsgMap {
    const MsgMap* (*base)();    // the base class's map, or null for the root
    const MsgMapEntry* entries; // terminated by an entry whose call is null
};

// Finds the entry for a message in a map chain, or null.
const MsgMapEntry* FindMessageEntry(const MsgMap* map, UINT message, WPARAM wParam);

} // namespace mfx

#define DECLARE_MESSAGE_MAP()                                                                      \
public:                                                                                            \
    static const ::mfx::MsgMap* GetThisMessageMap();                                               \
    const ::mfx::MsgMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const ::mfx::MsgMap* theClass::GetMessageMap() const {                                         \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const ::mfx::MsgMap* theClass::GetThisMessageMap() {                                           \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const ::mfx::MsgMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, nullptr }                                                                           \
    }                                                                                              \
    ;                                                                                              \
    static const ::mfx::MsgMap map = {&TheBaseClass::GetThisMessageMap, entries};                  \
    return &map;                                                                                   \
    }

// Commands and control notifications
#define MFX_ON_NOTIFY_(code_, id_, memberFxn)                                                      \
    {WM_COMMAND, static_cast<::mfx::UINT>(code_), static_cast<::mfx::UINT>(id_),                   \
     [](::mfx::CWnd* w, ::mfx::WPARAM, ::mfx::LPARAM) -> ::mfx::LRESULT {                          \
         static_cast<ThisClass*>(w)->memberFxn();                                                  \
         return 0;                                                                                 \
     }},
#define ON_COMMAND(id, memberFxn) MFX_ON_NOTIFY_(0, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) MFX_ON_NOTIFY_(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) MFX_ON_NOTIFY_(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) MFX_ON_NOTIFY_(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) MFX_ON_NOTIFY_(CBN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) MFX_ON_NOTIFY_(EN_CHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) MFX_ON_NOTIFY_(LBN_DBLCLK, id, memberFxn)

// Window messages, each with the handler signature of the classic framework
#define MFX_ON_MSG_(msg, body)                                                                     \
    {msg, 0, 0, [](::mfx::CWnd* w, ::mfx::WPARAM wParam, ::mfx::LPARAM lParam) -> ::mfx::LRESULT { \
         auto* self = static_cast<ThisClass*>(w);                                                  \
         (void)wParam;                                                                             \
         (void)lParam;                                                                             \
         body                                                                                      \
     }},
#define ON_WM_CREATE()                                                                             \
    MFX_ON_MSG_(WM_CREATE, return self->OnCreate(reinterpret_cast<::mfx::LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() MFX_ON_MSG_(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_CLOSE() MFX_ON_MSG_(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_PAINT() MFX_ON_MSG_(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_QUERYDRAGICON()                                                                      \
    MFX_ON_MSG_(WM_QUERYDRAGICON, return reinterpret_cast<::mfx::LRESULT>(self->OnQueryDragIcon());)
#define ON_WM_SYSCOMMAND()                                                                         \
    MFX_ON_MSG_(WM_SYSCOMMAND, self->OnSysCommand(static_cast<::mfx::UINT>(wParam), lParam);       \
                return 0;)
#define ON_WM_SHOWWINDOW()                                                                         \
    MFX_ON_MSG_(WM_SHOWWINDOW, self->OnShowWindow(static_cast<::mfx::BOOL>(wParam != 0),           \
                                                  static_cast<::mfx::UINT>(lParam));               \
                return 0;)
#define ON_WM_SIZE()                                                                               \
    MFX_ON_MSG_(WM_SIZE, self->OnSize(static_cast<::mfx::UINT>(wParam),                            \
                                      static_cast<int>(static_cast<short>(                         \
                                          ::mfx::LOWORD(static_cast<std::uintptr_t>(lParam)))),    \
                                      static_cast<int>(static_cast<short>(                         \
                                          ::mfx::HIWORD(static_cast<std::uintptr_t>(lParam)))));   \
                return 0;)
#define ON_WM_TIMER()                                                                              \
    MFX_ON_MSG_(WM_TIMER, self->OnTimer(static_cast<::mfx::UINT_PTR>(wParam)); return 0;)
#define ON_WM_QUERYENDSESSION()                                                                    \
    MFX_ON_MSG_(WM_QUERYENDSESSION, return self->OnQueryEndSession() ? 1 : 0;)
#define ON_WM_ENDSESSION()                                                                         \
    MFX_ON_MSG_(WM_ENDSESSION, self->OnEndSession(static_cast<::mfx::BOOL>(wParam != 0)); return 0;)
// A message number known only at run time (for instance a registered message) is routed
// through WindowProc instead; the map holds compile-time numbers only.

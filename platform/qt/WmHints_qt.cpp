/*
 * Reads a window's WM_HINTS from the X server, changes only the initial state and writes all nine
 * fields back, so the other hints survive.
 */
#include "platform/qt/WmHints_qt.h"

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace mfx::qt {

namespace {

// WM_HINTS as ICCCM lays it out: nine 32-bit fields, the flags first.
constexpr std::size_t kHintFields = 9;
constexpr std::uint32_t kStateHint = 1u << 1; // StateHint: initial_state is set
constexpr std::size_t kInitialState = 2;      // the field's index
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

} // namespace

void ClearIconicHint(QWidget& window) {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr) {
        return;
    }
    // winId() creates the native window if there is none yet.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintFields);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (reply == nullptr) {
        return;
    }
    std::array<std::uint32_t, kHintFields> hints{};
    // A window without the property answers with format 0 and no value, so it is left alone.
    const bool complete = reply->format == 32 && reply->value_len == kHintFields;
    if (complete) {
        std::memcpy(hints.data(), xcb_get_property_value(reply), sizeof hints);
    }
    std::free(reply);
    // The field counts only with its flag: flags 3 (binary 11) and state 3 go on, flags 1 and
    // state 3 stop here.
    if (!complete || (hints[0] & kStateHint) == 0 || hints[kInitialState] != kIconicState) {
        return;
    }
    hints[kInitialState] = kNormalState;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        kHintFields, hints.data());
    // xcb only buffers the request; unflushed, it could wait there indefinitely.
    xcb_flush(c);
}

} // namespace mfx::qt

#include "platform/qt/x11/WmHints.h"

#include <QByteArray>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <thread>
#include <xcb/xcb.h>

#include "platform/qt/x11/Xcb.h"

namespace mfx::qt {

namespace {

// WM_HINTS as ICCCM lays it out: nine 32-bit fields, the flags first.
constexpr std::size_t kHintFields = 9;
constexpr std::uint32_t kStateHint = 1u << 1; // StateHint: initial_state is set
constexpr std::size_t kInitialState = 2;      // the field's index
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;
constexpr std::uint8_t kSentEvent = 0x80; // the response type's flag for an event sent by a client

// openbox answers a frame request within a millisecond; a window manager that claims the
// request and never answers costs this once.
constexpr auto kEstimateWait = std::chrono::milliseconds(100);

// An atom names the same thing for as long as the connection to the display lasts, and every
// window asks for the same few: each is a round trip to the server only the first time.
xcb_atom_t Atom(xcb_connection_t* c, std::string_view name) {
    static std::map<std::string_view, xcb_atom_t> known; // the names are literals
    static xcb_connection_t* knownOn = nullptr;
    if (c != knownOn) {
        known.clear();
        knownOn = c;
    }
    if (const auto found = known.find(name); found != known.end()) {
        return found->second;
    }
    const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    known.emplace(name, reply->atom);
    return reply->atom;
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> ReadExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
    const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (reply == nullptr || reply->format != 32 || reply->value_len != 4) {
        return std::nullopt;
    }
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}

bool Supported(xcb_connection_t* c, xcb_window_t root, xcb_atom_t feature) {
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (reply == nullptr || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

// Asks the window manager for the frame the unmapped window will get; false when it does not
// take such requests.
bool SendEstimateRequest(xcb_connection_t* c, xcb_window_t window) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || !Supported(c, root, request)) {
        return false;
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    return true;
}

// The window manager's estimate for the unmapped window, asked for again (it may not have
// answered an earlier request yet) and waited for.
std::optional<QMargins> EstimateExtents(xcb_connection_t* c, xcb_window_t window,
                                        xcb_atom_t extents) {
    if (!SendEstimateRequest(c, window)) {
        return std::nullopt;
    }
    // Qt's event thread takes the property's notification: the property itself is polled.
    const auto deadline = std::chrono::steady_clock::now() + kEstimateWait;
    for (;;) {
        if (auto answer = ReadExtents(c, window, extents)) {
            return answer;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

void ClearIconicHint(QWidget& window) {
    xcb_connection_t* c = AppConnection();
    if (c == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintFields),
        nullptr));
    if (reply == nullptr) {
        return;
    }
    std::array<std::uint32_t, kHintFields> hints{};
    const bool complete = reply->format == 32 && reply->value_len == kHintFields;
    if (complete) {
        std::memcpy(hints.data(), xcb_get_property_value(reply.get()), sizeof hints);
    }
    if (!complete || (hints[0] & kStateHint) == 0 || hints[kInitialState] != kIconicState) {
        return;
    }
    hints[kInitialState] = kNormalState;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        kHintFields, hints.data());
    xcb_flush(c);
}

std::optional<bool> IconicByWindowManager(QWidget& window) {
    xcb_connection_t* c = AppConnection();
    if (c == nullptr) {
        return std::nullopt;
    }
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()), wmState, wmState, 0, 1),
        nullptr));
    if (reply == nullptr || reply->format != 32 || reply->value_len != 1) {
        return std::nullopt;
    }
    const std::uint32_t state =
        *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    if (state == kIconicState) {
        return true;
    }
    if (state == kNormalState) {
        return false;
    }
    return std::nullopt;
}

bool IsWmStateNotice(const QByteArray& eventType, const void* message) {
    xcb_connection_t* c = AppConnection();
    if (c == nullptr || message == nullptr || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~kSentEvent) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    return static_cast<const xcb_property_notify_event_t*>(message)->atom == Atom(c, "WM_STATE");
}

void RequestFrameExtents(QWidget& window) {
    if (xcb_connection_t* c = AppConnection(); c != nullptr && !window.isVisible()) {
        SendEstimateRequest(c, static_cast<xcb_window_t>(window.winId()));
    }
}

QMargins FrameExtentsOf(QWidget& window) {
    xcb_connection_t* c = AppConnection();
    if (c == nullptr) {
        // Not on X: what the platform knows of the frame (none before the window is made).
        const QWindow* handle = window.windowHandle();
        return handle != nullptr ? handle->frameMargins() : QMargins();
    }
    // The frames seen so far, by the kind of window; also what a window manager that cannot
    // estimate leaves for a window not mapped yet.
    static std::map<Qt::WindowFlags::Int, QMargins> seen;
    const Qt::WindowFlags::Int kind = window.windowFlags().toInt();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    std::optional<QMargins> frame = ReadExtents(c, id, extents);
    if (!frame && !window.isVisible()) {
        frame = EstimateExtents(c, id, extents);
    }
    if (frame) {
        seen[kind] = *frame;
        return *frame;
    }
    const auto known = seen.find(kind);
    return known != seen.end() ? known->second : QMargins();
}

} // namespace mfx::qt

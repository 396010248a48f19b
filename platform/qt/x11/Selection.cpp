// Another X client's CLIPBOARD, read on a connection of our own with a deadline (QClipboard
// would wait five seconds for an owner that does not answer).
#include "platform/qt/x11/Selection.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <poll.h>
#include <string_view>
#include <xcb/xcb.h>

#include "platform/Clipboard.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/x11/Xcb.h"

namespace mfx::qt::x11 {

namespace {

// The next event, waiting for it no later than the deadline; null when none came in time or
// the connection failed.
XcbPtr<xcb_generic_event_t> NextEvent(xcb_connection_t* c, Clock::time_point deadline) {
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            return XcbPtr<xcb_generic_event_t>(event);
        }
        if (xcb_connection_has_error(c) != 0) {
            return nullptr;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return nullptr;
        }
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            return nullptr;
        }
    }
}

} // namespace

// Whether any X client owns CLIPBOARD, asked on the application's own connection: the paste
// at every showing of the window, the first one included, then opens no connection of its own
// when there is nothing to take. True when the application's connection cannot be had.
bool ClipboardHasOwner() {
    xcb_connection_t* c = AppConnection();
    if (c == nullptr || xcb_connection_has_error(c) != 0) {
        return true;
    }
    constexpr std::string_view kName = "CLIPBOARD";
    const XcbPtr<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(kName.size()), kName.data()), nullptr));
    if (atom == nullptr) {
        return true;
    }
    if (atom->atom == XCB_ATOM_NONE) {
        return false; // no client has ever named the selection
    }
    const XcbPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr));
    return owner == nullptr || owner->owner != XCB_WINDOW_NONE;
}

// Another X client's CLIPBOARD text (UTF8_STRING, else STRING), read on a short-lived X
// connection of its own: the owner's answer, and every part of an incremental (INCR) transfer,
// must come before the deadline, and closing the connection discards whatever a late owner
// still sends. Nothing when the selection has no owner, the owner offers no text, or it is late.
std::optional<QString> ReadClipboardText(Clock::time_point deadline) {
    if (!ClipboardHasOwner()) {
        return std::nullopt;
    }
    int screen = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, &screen), &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c) != 0) {
        return std::nullopt;
    }
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; screen > 0 && roots.rem > 0; --screen) {
        xcb_screen_next(&roots);
    }
    // All four asked at once, then answered: one round trip, not four.
    const auto ask = [c](std::string_view name) {
        return xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data());
    };
    const auto atomOf = [c](xcb_intern_atom_cookie_t cookie) {
        const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
        return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    };
    const std::array<xcb_intern_atom_cookie_t, 4> asked = {
        ask("CLIPBOARD"), ask("UTF8_STRING"), ask("INCR"),
        ask("MENSURATRIX_SELECTION")}; // the last: where the owner puts the text
    const xcb_atom_t clipboard = atomOf(asked[0]);
    const xcb_atom_t utf8 = atomOf(asked[1]);
    const xcb_atom_t incr = atomOf(asked[2]);
    const xcb_atom_t property = atomOf(asked[3]);
    const XcbPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
    if (roots.rem == 0 || owner == nullptr || owner->owner == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    // An unmapped window to receive the text; it goes with the connection.
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, roots.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    // The owner's answer to a conversion; a part of an incremental transfer.
    const auto isAnswer = [&](const xcb_generic_event_t& e) {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(e);
        return (e.response_type & 0x7F) == XCB_SELECTION_NOTIFY && notify.requestor == window &&
               notify.selection == clipboard;
    };
    const auto isPart = [&](const xcb_generic_event_t& e) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(e);
        return (e.response_type & 0x7F) == XCB_PROPERTY_NOTIFY && notify.window == window &&
               notify.atom == property && notify.state == XCB_PROPERTY_NEW_VALUE;
    };
    for (const xcb_atom_t target : {utf8, xcb_atom_t{XCB_ATOM_STRING}}) {
        xcb_convert_selection(c, window, clipboard, target, property, XCB_CURRENT_TIME);
        xcb_flush(c);
        QByteArray bytes;
        xcb_atom_t type = target;
        bool incremental = false;
        for (;;) {
            const XcbPtr<xcb_generic_event_t> event = NextEvent(c, deadline);
            if (event == nullptr) {
                return std::nullopt;
            }
            const bool answer = isAnswer(*event);
            if (answer && reinterpret_cast<const xcb_selection_notify_event_t&>(*event).property ==
                              XCB_ATOM_NONE) {
                break; // refused: the next target
            }
            if (!answer && !(incremental && isPart(*event))) {
                continue;
            }
            // Taking the property (deleting it) also tells an incremental owner to go on.
            const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                c,
                xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                 kClipboardTextLimit / 4),
                nullptr));
            if (reply == nullptr) {
                return std::nullopt;
            }
            if (answer && reply->type == incr) {
                incremental = true;
                continue;
            }
            const int length = xcb_get_property_value_length(reply.get());
            bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
            type = length > 0 ? reply->type : type;
            // The whole text at once, an incremental transfer's empty last part, or as much as
            // the program reads (the rest goes with the connection).
            if (!incremental || length == 0 || bytes.size() >= qsizetype{kClipboardTextLimit}) {
                bytes.truncate(static_cast<qsizetype>(kClipboardTextLimit));
                return type == utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
            }
        }
    }
    return std::nullopt;
}

} // namespace mfx::qt::x11

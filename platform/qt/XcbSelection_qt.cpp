// Reads the CLIPBOARD selection on a short-lived X connection of its own: the owner's answer,
// and every part of an incremental (INCR) transfer, must come before the deadline. Closing the
// connection at the end discards whatever a late owner still sends.
#include "platform/qt/XcbSelection_qt.h"

#include <QByteArray>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string_view>
#include <xcb/xcb.h>

namespace mfx::qt {

namespace {

using Clock = std::chrono::steady_clock;

// libxcb allocates replies and events with malloc and leaves them to the caller, so they need free
// and not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbPtr = std::unique_ptr<T, FreeDeleter>;

// xcb_connect returns a non-null object even when it fails, and that one must be disconnected too;
// the owner covers both cases.
struct ConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

// The next event, waiting for it no later than the deadline; null when none came in time or
// the connection failed.
XcbPtr<xcb_generic_event_t> NextEvent(xcb_connection_t* c, Clock::time_point deadline) {
    for (;;) {
        // Events xcb has already read into its queue come first: poll() watches only the socket
        // and would sleep past them.
        if (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            return XcbPtr<xcb_generic_event_t>(event);
        }
        // Without this check a closed socket, which poll() reports at once, would keep the loop
        // spinning until the deadline.
        if (xcb_connection_has_error(c) != 0) {
            return nullptr;
        }
        // Rounded up, so 0.4 ms left waits 1 ms instead of giving up early or spinning with a zero
        // timeout; at or past the deadline the result is 0 or less.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return nullptr;
        }
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        // A timeout or an interrupting signal just goes round again, where the time left is worked
        // out afresh.
        if (::poll(&fd, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            return nullptr;
        }
    }
}

struct Atoms {
    xcb_atom_t clipboard = XCB_NONE;
    xcb_atom_t utf8 = XCB_NONE;
    xcb_atom_t incr = XCB_NONE;
    xcb_atom_t property = XCB_NONE; // where the owner puts the text for us
};

std::optional<Atoms> InternAtoms(xcb_connection_t* c) {
    constexpr std::string_view names[] = {"CLIPBOARD", "UTF8_STRING", "INCR",
                                          "MENSURATRIX_SELECTION"};
    // All requests go out before the first reply is awaited, so the four names cost about one
    // round trip instead of four.
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
        cookies[i] =
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(names[i].size()), names[i].data());
    }
    xcb_atom_t atoms[std::size(names)] = {};
    bool complete = true;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        complete = complete && reply != nullptr;
        atoms[i] = reply != nullptr ? reply->atom : XCB_NONE;
    }
    if (!complete) {
        return std::nullopt;
    }
    // Filled by position: the order of the names above must match the order of the fields in
    // Atoms.
    return Atoms{atoms[0], atoms[1], atoms[2], atoms[3]};
}

// One conversion: the owner's text in the target, refused, or failed (no answer in time).
struct Answer {
    // Failed is the starting value, so a path that returns early needs to set nothing.
    enum { Text, Refused, Failed } kind = Failed;
    QByteArray bytes;
    xcb_atom_t type = XCB_NONE;
};

// Runs conversions one after the other against a single deadline. It keeps a reference to the
// atoms, which must outlive it.
class Request {
public:
    Request(xcb_connection_t* c, xcb_window_t window, const Atoms& atoms,
            Clock::time_point deadline)
        : m_c(c), m_window(window), m_atoms(atoms), m_deadline(deadline) {}

    Answer Convert(xcb_atom_t target) {
        xcb_convert_selection(m_c, m_window, m_atoms.clipboard, target, m_atoms.property,
                              XCB_CURRENT_TIME);
        // xcb buffers requests and NextEvent does not flush; without this the owner would not be
        // asked before the wait.
        xcb_flush(m_c);
        Answer answer;
        bool incremental = false;
        while (XcbPtr<xcb_generic_event_t> event = NextEvent(m_c, m_deadline)) {
            // The top bit marks events that a client sent, as a selection owner does: 159 (31 +
            // 128) becomes 31, SelectionNotify.
            const auto type = static_cast<std::uint8_t>(event->response_type & 0x7F);
            if (type == XCB_SELECTION_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event.get());
                if (notify->requestor != m_window || notify->selection != m_atoms.clipboard) {
                    continue;
                }
                // No property means the owner cannot supply this target; the caller may try
                // another.
                if (notify->property == XCB_NONE) {
                    answer.kind = Answer::Refused;
                    return answer;
                }
                // Taking the property (deleting it) also tells an incremental owner to begin.
                const XcbPtr<xcb_get_property_reply_t> reply = TakeProperty();
                if (reply == nullptr) {
                    return answer;
                }
                // The property held only the announcement of a transfer in parts, so it is not
                // added to the text.
                if (reply->type == m_atoms.incr) {
                    incremental = true;
                    continue;
                }
                Append(answer, *reply);
                answer.kind = Answer::Text;
                return answer;
            }
            if (type == XCB_PROPERTY_NOTIFY && incremental) {
                const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
                // Our own deletion of the property raises this event as well, with the deleted
                // state. Taken for a part, it would read an empty property and end the transfer
                // too soon.
                if (notify->window != m_window || notify->atom != m_atoms.property ||
                    notify->state != XCB_PROPERTY_NEW_VALUE) {
                    continue;
                }
                const XcbPtr<xcb_get_property_reply_t> reply = TakeProperty();
                if (reply == nullptr) {
                    return answer;
                }
                // An empty part ends the transfer.
                if (xcb_get_property_value_length(reply.get()) == 0) {
                    answer.kind = Answer::Text;
                    return answer;
                }
                Append(answer, *reply);
            }
        }
        // Time ran out or the connection failed. The bytes may hold some parts already, so kind
        // must be checked before they are used.
        return answer;
    }

private:
    XcbPtr<xcb_get_property_reply_t> TakeProperty() {
        // Read and delete in one request. The server deletes only when the whole value was
        // returned, hence the huge length, counted in 4-byte units. The type is left open because
        // the owner may answer with INCR or another type than the target.
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            m_c, 1, m_window, m_atoms.property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4);
        return XcbPtr<xcb_get_property_reply_t>(xcb_get_property_reply(m_c, cookie, nullptr));
    }

    static void Append(Answer& answer, xcb_get_property_reply_t& reply) {
        // Parts are joined as raw bytes and decoded only at the end, since a part may stop in the
        // middle of a UTF-8 character.
        answer.type = reply.type;
        answer.bytes.append(static_cast<const char*>(xcb_get_property_value(&reply)),
                            xcb_get_property_value_length(&reply));
    }

    xcb_connection_t* m_c;
    xcb_window_t m_window;
    const Atoms& m_atoms;
    Clock::time_point m_deadline;
};

} // namespace

std::optional<QString> ReadClipboardSelection(std::chrono::milliseconds wait) {
    // Fixed once, so both conversions share the wait: if a refusal takes 200 of 500 ms, the second
    // target has 300 left.
    const Clock::time_point deadline = Clock::now() + wait;
    int screenNumber = 0;
    const Connection connection(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c) != 0) {
        return std::nullopt;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The display name may select a screen other than the first; rem reaches 0 if the number is
    // beyond the last one, and data must not be used then.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return std::nullopt;
    }
    const std::optional<Atoms> atoms = InternAtoms(c);
    if (!atoms) {
        return std::nullopt;
    }
    const XcbPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atoms->clipboard), nullptr));
    if (owner == nullptr || owner->owner == XCB_NONE) {
        return std::nullopt;
    }

    // An unmapped window to receive the text; it goes with the connection.
    const xcb_window_t window = xcb_generate_id(c);
    // Parts of an incremental transfer are noticed only through property events, so they must be
    // selected before the first request.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);

    Request request(c, window, *atoms, deadline);
    // Only a refusal moves on to STRING.
    for (const xcb_atom_t target : {atoms->utf8, static_cast<xcb_atom_t>(XCB_ATOM_STRING)}) {
        const Answer answer = request.Convert(target);
        if (answer.kind == Answer::Failed) {
            return std::nullopt;
        }
        if (answer.kind == Answer::Text) {
            // The type that arrived decides, not the one asked for: byte 0xE9 is a whole letter in
            // Latin-1 but incomplete in UTF-8.
            return answer.type == atoms->utf8 ? QString::fromUtf8(answer.bytes)
                                              : QString::fromLatin1(answer.bytes);
        }
    }
    return std::nullopt;
}

} // namespace mfx::qt

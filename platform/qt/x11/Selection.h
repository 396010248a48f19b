// The X selection CLIPBOARD as another X client owns it, asked on connections of our own.
#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace mfx::qt::x11 {

using Clock = std::chrono::steady_clock;

// Whether any X client owns CLIPBOARD, asked on the application's own connection: the paste
// at every showing of the window then opens no connection of its own when there is nothing to
// take. True when the application's connection cannot be had.
bool ClipboardHasOwner();

// Another X client's CLIPBOARD text (UTF8_STRING, else STRING), read on a short-lived X
// connection of its own: the owner's answer, and every part of an incremental (INCR) transfer,
// must come before the deadline. Nothing when the selection has no owner, the owner offers no
// text, or it is late. Only the first kClipboardTextLimit bytes are asked for.
std::optional<QString> ReadClipboardText(Clock::time_point deadline);

} // namespace mfx::qt::x11
